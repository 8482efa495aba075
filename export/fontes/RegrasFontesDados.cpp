#include "export/fontes/RegrasFontesDados.h"

#include "common/Mensagens.h"
#include "data/data_module.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <mutex>
#include <optional>

namespace {

// Numbers are reserved from the generator a hundred at a time: one read of the
// database per hundred events.
constexpr qint64 TamanhoReserva = 100;

// The numbers [Proximo, Fim) reserved in the database named Banco.
struct TReserva
{
    QString Banco;
    qint64 Proximo = 0;
    qint64 Fim = 0;
};

// The last number of a new reservation; nullopt (with the reason) when the generator
// cannot be read.
std::optional<qint64> fReservar(QString *erro)
{
    TDm &dm = TDm::instance();
    QSqlDatabase banco = dm.IdbCorvex();
    if (!banco.isOpen()) {
        *erro = QStringLiteral("sem conexão com o banco de dados");
        return std::nullopt;
    }
    static_cast<void>(dm.pIniciarTransacao());
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                    .arg(QLatin1String(RegrasFontesDados::GeradorSequencial))
                    .arg(TamanhoReserva))
        || !q.next()) {
        *erro = q.lastError().text();
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

} // namespace

namespace RegrasFontesDados {

int fProximoSequencial()
{
    static std::mutex trava;
    static TReserva reserva;
    static bool avisado = false;
    const std::lock_guard<std::mutex> travado(trava);
    const QString banco = TDm::instance().fNomeBanco();
    if (reserva.Proximo >= reserva.Fim || reserva.Banco != banco) {
        QString erro;
        if (const std::optional<qint64> ultimo = fReservar(&erro)) {
            reserva = {banco, *ultimo - TamanhoReserva + 1, *ultimo + 1};
        } else {
            // Without the generator the numbers run on in this process from a random
            // point, which makes a repetition by another sender unlikely, not impossible:
            // the user is told once.
            if (!avisado)
                pMostrarAviso(QStringLiteral("Não foi possível reservar a sequência dos identificadores dos eventos no "
                                             "banco de dados (%1): os identificadores seguem uma sequência deste "
                                             "programa.")
                                  .arg(erro));
            avisado = true;
            const qint64 inicio = reserva.Banco == banco && reserva.Fim > 0
                                      ? reserva.Proximo
                                      : qint64(QRandomGenerator::global()->bounded(1, 100000));
            reserva = {banco, inicio, inicio + TamanhoReserva};
        }
    }
    // 1 to 99999, then again from 1.
    return int(((reserva.Proximo++ - 1) % 99999) + 1);
}

QString fSerieNota(const QString &serie)
{
    const QString aparada = serie.trimmed();
    return aparada.isEmpty() ? QStringLiteral("0") : aparada;
}

} // namespace RegrasFontesDados
