/*
 * Runs one export action on a controller and reports its failure, either on rows already gathered
 * or on rows picked from the event's data set. fExecutarSelecao picks the rows through
 * SelecaoLinhasExportacao and hands them to fExecutar. fExecutar clears the saved-documents
 * folder, waits for a new clock second before any action but a query, dispatches to the
 * controller, and on failure runs the caller's hook before the warning. The remaining functions
 * decide whether a table's rows may be queried at all and whether a query goes to the server.
 */
#include "export/controller/ExecucaoExportacao.h"

#include "common/Mensagens.h"
#include "export/controller/SelecaoLinhasExportacao.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/DescricaoEventos.h"

#include <QDateTime>
#include <QThread>
#include <QTime>

namespace ExecucaoExportacao {

QString fMensagemFalha(TAcao acao)
{
    switch (acao) {
    case TAcao::Enviar: return QStringLiteral("Error ao enviar !");
    case TAcao::Consultar: return QStringLiteral("Error ao consultar !");
    case TAcao::Incluir: return QStringLiteral("Error ao incluir !");
    case TAcao::Alterar: return QStringLiteral("Error ao alterar !");
    case TAcao::Excluir: return QStringLiteral("Error ao excluir !");
    }
    // Reached only for a value outside the enum, and the warning is then empty.
    return QString();
}

void pAguardarProximoSegundo()
{
    const qint64 inicio = QDateTime::currentSecsSinceEpoch();
    // Sleeps to just past the next second boundary: at 300 ms into a second it sleeps 701 ms, and
    // the loop repeats if the clock has still not moved on.
    while (QDateTime::currentSecsSinceEpoch() == inicio)
        QThread::msleep(static_cast<unsigned long>(1001 - QTime::currentTime().msec()));
}

bool fExecutar(TBaseExportacaoController &controller, int tabela, TAcao acao, const rDadosSoap &dados,
               const std::function<void()> &antesDaFalha)
{
    TBaseExportacaoController::LimparDocsPasta();
    // A query makes no event, so it need not wait.
    if (acao != TAcao::Consultar)
        pAguardarProximoSegundo();
    bool executado = false;
    switch (acao) {
    case TAcao::Enviar: executado = controller.fExportarDados(tabela, dados); break;
    case TAcao::Consultar: executado = controller.fConsultarDados(tabela, dados); break;
    case TAcao::Incluir: executado = controller.fIncluirDados(tabela, dados); break;
    case TAcao::Alterar: executado = controller.fAlterarDados(tabela, dados); break;
    case TAcao::Excluir: executado = controller.fExcluirDados(tabela, dados); break;
    }
    if (!executado) {
        if (antesDaFalha)
            antesDaFalha();
        pMostrarAviso(fMensagemFalha(acao));
    }
    return executado;
}

rResultado fExecutarSelecao(TBaseExportacaoController &controller, int tabela, TAcao acao,
                            const TConjuntoDados &linhas, const std::function<void()> &antesDaFalha)
{
    rResultado resultado;
    if (acao == TAcao::Consultar) {
        resultado.Dados.aConsulta = SelecaoLinhasExportacao::fLinhasParaConsultar(linhas, tabela);
    } else {
        resultado.Dados.aExportacao = SelecaoLinhasExportacao::fLinhasParaEnviar(linhas, tabela);
        // An empty send returns with Sucesso left true and fExecutar never called, so the folder
        // is not cleared and no wait happens.
        if (resultado.Dados.aExportacao.isEmpty())
            return resultado;
    }
    resultado.Sucesso = fExecutar(controller, tabela, acao, resultado.Dados, antesDaFalha);
    return resultado;
}

bool fConsultaPermitida(int tabela) { return DescricaoEventos::fEvento(tabela) != nullptr; }

bool fConsultaNoServidor(int tabela, const QString &reabe)
{
    if (!DescricaoEventos::fEvento(tabela))
        return false;
    if (TBaseExportacaoController::fLeiauteAssincrono())
        return true;
    // On the synchronous layout only table 2099 qualifies, and only when the trimmed Reabe is not
    // "S": " N" is queried, "S" is not.
    return tabela == 2099 && reabe.trimmed() != QLatin1String("S");
}

} // namespace ExecucaoExportacao
