#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <cstdio>

// Qt's model tester on the item models of the windows under test: it checks each model
// when attached and again after every change the model announces (rows reset, data
// changed, layout changed). It reports a broken rule as a warning of the category
// "qt.modeltest"; while an instance lives, those warnings are gathered here (and still
// passed on) so the test fails on any.
class TConferenciaModelos
{
public:
    TConferenciaModelos()
    {
        FAnterior = qInstallMessageHandler(&TConferenciaModelos::pMensagem);
        fAtiva() = this;
    }
    ~TConferenciaModelos()
    {
        fAtiva() = nullptr;
        qInstallMessageHandler(FAnterior);
    }
    TConferenciaModelos(const TConferenciaModelos &) = delete;
    TConferenciaModelos &operator=(const TConferenciaModelos &) = delete;

    // The tester lives as long as the model (its child), for as long as the window lives.
    void pConferir(QAbstractItemModel *modelo)
    {
        new QAbstractItemModelTester(modelo, QAbstractItemModelTester::FailureReportingMode::Warning, modelo);
    }

    [[nodiscard]] QStringList fQueixas() const
    {
        QMutexLocker trava(&FTrava);
        return FQueixas;
    }

private:
    static TConferenciaModelos *&fAtiva()
    {
        static TConferenciaModelos *ativa = nullptr;
        return ativa;
    }
    static void pMensagem(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
    {
        TConferenciaModelos *ativa = fAtiva();
        if (ativa && contexto.category && QLatin1String(contexto.category) == QLatin1String("qt.modeltest")) {
            QMutexLocker trava(&ativa->FTrava);
            ativa->FQueixas.append(texto);
        }
        if (ativa && ativa->FAnterior)
            ativa->FAnterior(tipo, contexto, texto);
        else
            std::fprintf(stderr, "%s\n", qPrintable(texto));
    }

    QtMessageHandler FAnterior = nullptr;
    mutable QMutex FTrava;
    QStringList FQueixas;
};
