/*
 * Drives an export workbench window through a fixed sequence for one company and saves pictures
 * through the salvar callback: R-1000 sent for that company alone, R-2010 sent with the waiting
 * panel captured mid-send, R-2099 and R-2020 sent, then R-2099 queried. Each step still runs after
 * an earlier one failed, and the result is true only when every step and picture succeeded.
 */
#include "screens/exportacao/CapturasBancada.h"

#include "common/RotinasTexto.h"
#include "data/login_state.h"
#include "screens/exportacao/TFrmExportacao.h"
#include "screens/exportacao/TGradeExportacao.h"
#include "screens/exportacao/TModeloGradeExportacao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

// Pumps events in slices of at most 50 ms until pronto holds or the time runs out, then returns
// pronto's final answer.
bool fEsperar(const std::function<bool()> &pronto, int milissegundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!pronto() && relogio.elapsed() < milissegundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return pronto();
}

bool fEscolher(TFrmExportacao &janela, int tabela)
{
    auto *lista = janela.findChild<QComboBox *>(QStringLiteral("CmbEvento"));
    // An event missing from the list gives index -1, which leaves the window on another table; the
    // check below catches that.
    lista->setCurrentIndex(lista->findText(QStringLiteral("R-%1").arg(tabela), Qt::MatchStartsWith));
    if (janela.fTabela() != tabela) {
        std::fprintf(stderr, "a bancada não mostrou o R-%d\n", tabela);
        return false;
    }
    return true;
}

// The row of the company in the R-1000 grid, alone ticked.
bool fMarcarSo(TFrmExportacao &janela, int empresa)
{
    TModeloGradeExportacao *modelo = janela.fGrade()->fModelo();
    // With every row ticked the toggle clears them first, so only the row ticked below is sent.
    if (modelo->fTodosSelecionados())
        janela.pAlternarSelecao();
    // Rows are matched by the zero-padded code their first column starts with: 12 is looked for as
    // "0012".
    const QString codigo = fStrZero(empresa, 4);
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->data(modelo->index(i, 0)).toString().startsWith(codigo))
            return modelo->setData(modelo->index(i, modelo->fColunaSelecao()), Qt::Checked, Qt::CheckStateRole);
    std::fprintf(stderr, "a empresa %d não tem R-1000 a enviar\n", empresa);
    return false;
}

} // namespace

// The picture shows the rows' colours: no row highlighted.
static bool fSalvarGrade(TFrmExportacao &janela, const std::function<bool(QWidget *, const QString &)> &salvar,
                  const QString &arquivo)
{
    janela.fGrade()->clearSelection();
    return salvar(&janela, arquivo);
}

namespace CapturasBancada {

bool fCapturar(TLoginState &estado, int empresa, QWidget *pai, const std::function<bool(QWidget *, const QString &)> &salvar)
{
    // The session is set to one-company processing for this company before the window is created,
    // so it opens on that company.
    estado.TipoProcessamento = 1;
    estado.EmpresaAtual = empresa;
    TFrmExportacao janela(pai);
    janela.show();
    // The window gets up to 120 s to finish opening.
    if (!fEsperar([&] { return janela.fAberta(); }, 120000)) {
        std::fprintf(stderr, "a bancada não abriu\n");
        return false;
    }
    bool ok = fMarcarSo(janela, empresa);
    janela.pExportar();
    // Each step is written as call && ok, so the call runs even when ok is already false.
    ok = fSalvarGrade(janela, salvar, QStringLiteral("20-bancada-r1000.png")) && ok;

    ok = fEscolher(janela, 2010) && ok;
    // The last row stays unsent, ticked off: the picture shows both.
    if (TModeloGradeExportacao *modelo = janela.fGrade()->fModelo(); modelo->rowCount() > 1)
        modelo->setData(modelo->index(modelo->rowCount() - 1, modelo->fColunaSelecao()), Qt::Unchecked, Qt::CheckStateRole);
    // The waiting panel, seen while the send goes on.
    bool painel = false;
    // A zero timer fires only when events are next processed, so the picture is taken from within
    // pExportar; if it never fires, painel stays false and the result fails.
    QTimer::singleShot(0, &janela, [&] { painel = salvar(&janela, QStringLiteral("21-bancada-enviando.png")); });
    janela.pExportar();
    ok = painel && ok;
    ok = fSalvarGrade(janela, salvar, QStringLiteral("22-bancada-r2010.png")) && ok;

    ok = fEscolher(janela, 2099) && ok;
    janela.pExportar();
    ok = fSalvarGrade(janela, salvar, QStringLiteral("23-bancada-r2099.png")) && ok;

    ok = fEscolher(janela, 2020) && ok;
    janela.pExportar();
    ok = fSalvarGrade(janela, salvar, QStringLiteral("24-bancada-r2020.png")) && ok;

    // The closing's query: finalized, the row the protocol query's picture starts from.
    ok = fEscolher(janela, 2099) && ok;
    janela.pConsultar();
    ok = fSalvarGrade(janela, salvar, QStringLiteral("25-bancada-r2099-consultado.png")) && ok;
    janela.close();
    return ok;
}

} // namespace CapturasBancada
