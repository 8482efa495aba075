#include "tools/capturas/CapturasBancada.h"

#include "common/RotinasTexto.h"
#include "data/login_state.h"
#include "screens/exportacao/TFrmExportacao.h"
#include "screens/exportacao/TGradeExportacao.h"
#include "screens/exportacao/TModeloGradeExportacao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

using TSalvar = std::function<bool(QWidget *, const QString &)>;

// How long the local service may keep a batch processing before the pictures give up.
constexpr int EsperaMaximaMs = 30000;

bool fEsperar(const std::function<bool()> &pronto, int milissegundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!pronto() && relogio.elapsed() < milissegundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return pronto();
}

void pPausar(int milissegundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < milissegundos) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

bool fEscolher(TFrmExportacao &janela, int tabela)
{
    auto *lista = janela.findChild<QComboBox *>(QStringLiteral("CmbEvento"));
    lista->setCurrentIndex(lista->findText(QStringLiteral("R-%1").arg(tabela), Qt::MatchStartsWith));
    if (janela.fTabela() != tabela) {
        std::fprintf(stderr, "a bancada não mostrou o R-%d\n", tabela);
        return false;
    }
    return true;
}

// The text the grid shows in the column of the given title.
QString fCelula(TFrmExportacao &janela, int linha, const QString &titulo)
{
    const TModeloGradeExportacao *modelo = janela.fGrade()->fModelo();
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->headerData(c, Qt::Horizontal).toString() == titulo)
            return modelo->data(modelo->index(linha, c)).toString();
    return {};
}

// The first row of the given status; of the company too when one is given (its code
// starts the row's first column).
int fPrimeiraLinha(TFrmExportacao &janela, const QString &status, int empresa = 0)
{
    const TModeloGradeExportacao *modelo = janela.fGrade()->fModelo();
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (fCelula(janela, i, QStringLiteral("Status")) == status
            && (empresa == 0 || modelo->data(modelo->index(i, 0)).toString().startsWith(fStrZero(empresa, 4))))
            return i;
    return -1;
}

// The row of the company in the R-1000 grid, alone ticked.
bool fMarcarSo(TFrmExportacao &janela, int empresa)
{
    TModeloGradeExportacao *modelo = janela.fGrade()->fModelo();
    if (modelo->fTodosSelecionados())
        janela.pAlternarSelecao();
    const QString codigo = fStrZero(empresa, 4);
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->data(modelo->index(i, 0)).toString().startsWith(codigo))
            return modelo->setData(modelo->index(i, modelo->fColunaSelecao()), Qt::Checked, Qt::CheckStateRole);
    std::fprintf(stderr, "a empresa %d não tem R-1000 a enviar\n", empresa);
    return false;
}

// On layout 2.1.2 a send leaves its rows waiting: the batch is processed a moment later
// and "Consultar" brings each row's answer. Queried until no row waits.
bool fConsultarAteResponder(TFrmExportacao &janela)
{
    QElapsedTimer relogio;
    relogio.start();
    // The local service processes a batch in about two seconds.
    int pausa = 2500;
    do {
        pPausar(pausa);
        pausa = 1000;
        janela.pConsultar();
        if (fPrimeiraLinha(janela, QStringLiteral("Aguardando")) < 0)
            return true;
    } while (relogio.elapsed() < EsperaMaximaMs);
    std::fprintf(stderr, "o R-%d ficou aguardando o retorno\n", janela.fTabela());
    return false;
}

// The picture shows the rows' colours: no row highlighted, but the row of the given
// status is the current one, so the fields under the grid show its protocol, receipt
// and answer in words.
// fimDoRetorno: the answer's last lines are what the picture is for (a refusal's
// occurrence, a closing's totals), so its field is scrolled to them.
bool fSalvarGrade(TFrmExportacao &janela, const TSalvar &salvar, const QString &arquivo, const QString &status,
                  int empresa = 0, bool fimDoRetorno = false)
{
    TGradeExportacao *grade = janela.fGrade();
    grade->clearSelection();
    const int linha = status.isEmpty() ? -1 : fPrimeiraLinha(janela, status, empresa);
    if (!status.isEmpty() && linha < 0) {
        std::fprintf(stderr, "nenhuma linha \"%s\" no R-%d\n", status.toUtf8().constData(), janela.fTabela());
        return false;
    }
    if (linha >= 0)
        grade->selectionModel()->setCurrentIndex(grade->fModelo()->index(linha, 0), QItemSelectionModel::NoUpdate);
    if (auto *retorno = janela.findChild<QPlainTextEdit *>(QStringLiteral("MemResumo")); retorno && fimDoRetorno) {
        retorno->moveCursor(QTextCursor::End);
        retorno->ensureCursorVisible();
    }
    return salvar(&janela, arquivo);
}

} // namespace

namespace CapturasBancada {

bool fCapturar(TLoginState &estado, int empresa, QWidget *pai, const TSalvar &salvar)
{
    estado.TipoProcessamento = 1;
    estado.EmpresaAtual = empresa;
    TFrmExportacao janela(pai);
    janela.show();
    if (!fEsperar([&] { return janela.fAberta(); }, 120000)) {
        std::fprintf(stderr, "a bancada não abriu\n");
        return false;
    }
    const QString finalizado = QStringLiteral("Finalizado");
    bool ok = fMarcarSo(janela, empresa);
    janela.pExportar();
    ok = fConsultarAteResponder(janela) && ok;
    ok = fSalvarGrade(janela, salvar, QStringLiteral("20-bancada-r1000.png"), finalizado, empresa) && ok;

    ok = fEscolher(janela, 2010) && ok;
    // The last row stays unsent, ticked off: the pictures show both.
    if (TModeloGradeExportacao *modelo = janela.fGrade()->fModelo(); modelo->rowCount() > 1)
        modelo->setData(modelo->index(modelo->rowCount() - 1, modelo->fColunaSelecao()), Qt::Unchecked, Qt::CheckStateRole);
    // The waiting panel, seen while the send goes on.
    bool painel = false;
    QTimer::singleShot(0, &janela, [&] { painel = salvar(&janela, QStringLiteral("21-bancada-enviando.png")); });
    janela.pExportar();
    ok = painel && ok;
    ok = fSalvarGrade(janela, salvar, QStringLiteral("22-bancada-r2010-aguardando.png"), QStringLiteral("Aguardando"))
         && ok;
    ok = fConsultarAteResponder(janela) && ok;
    ok = fSalvarGrade(janela, salvar, QStringLiteral("23-bancada-r2010.png"), finalizado) && ok;

    // The closing, answered with the period's totals (R-9011).
    ok = fEscolher(janela, 2099) && ok;
    janela.pExportar();
    ok = fConsultarAteResponder(janela) && ok;
    ok = fSalvarGrade(janela, salvar, QStringLiteral("24-bancada-r2099.png"), finalizado, 0, true) && ok;

    // R-2020 after the closing: the service refuses it because the period is closed.
    ok = fEscolher(janela, 2020) && ok;
    janela.pExportar();
    ok = fConsultarAteResponder(janela) && ok;
    ok = fSalvarGrade(janela, salvar, QStringLiteral("25-bancada-r2020.png"), QStringLiteral("Erro"), 0, true) && ok;
    janela.close();
    return ok;
}

} // namespace CapturasBancada
