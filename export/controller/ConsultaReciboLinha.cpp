/*
 * Asks the tax authority for the receipts held under the key read from a staged row's posted
 * event, and stores the answer on the row when one of them carries the row's own event Id. Each
 * refusal goes through fRecusa, which warns and returns the reason. A query that is answered
 * always sets Consultado and gives a summary of every event found, while Gravado reflects only the
 * save of the row's own event. The configurator is in query mode only while the request is made.
 */
#include "export/controller/ConsultaReciboLinha.h"

#include "common/Mensagens.h"
#include "data/data_module.h"
#include "export/controller/ChaveReciboEvento.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/TExportacaoAssincronaDAO.h"
#include "export/staging/rTransmissao.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "reinf/documents/ResumoRetorno.h"
#include "reinf/transmission/TClienteReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"

namespace {

// Every refusal is shown as a warning and returned with Consultado and Gravado false and the
// reason as Resumo.
rResultadoReciboLinha fRecusa(const QString &mensagem)
{
    pMostrarAviso(mensagem);
    return {false, false, mensagem};
}

} // namespace

rResultadoReciboLinha fConsultarReciboDaLinha(TBaseExportacaoController &controller, const rTransmissao &linha)
{
    const QString idLinha = linha.Consulta.Event.trimmed();
    const rChaveReciboEvento chave = fChaveReciboEvento(linha.XMLEN);
    if (linha.XMLEN.trimmed().isEmpty() || idLinha.isEmpty())
        return fRecusa(QStringLiteral("Este registro ainda não foi enviado: não há chave de evento para consultar o recibo."));
    if (!chave.fValida())
        return fRecusa(QStringLiteral("O evento deste registro não tem a chave que a consulta de recibo aceita."));

    TConfiguradorCvxReinf &configurador = controller.Configurador();
    TCvxReinf componente;
    TRespostaConsultaRecibo resposta;
    try {
        // Query mode is set before the component is configured, and it is cleared again on both
        // the normal path and the exception path.
        configurador.SetConsultar(true);
        controller.pConfigurarComponente(componente, linha.Consulta.Empre, true);
        resposta = TClienteReinfRest(componente).fConsultarRecibo(chave.Chave);
        configurador.SetConsultar(false);
    } catch (const std::exception &erro) {
        configurador.SetConsultar(false);
        return fRecusa(TTraduzirMensagem().fTraduzirMsgErro(erro, linha.nTabela));
    }
    if (!resposta.Ok)
        return fRecusa(resposta.Mensagem);

    rResultadoReciboLinha r;
    r.Consultado = true;
    r.Resumo = ResumoRetorno::fRecibos(resposta.Retorno, idLinha);
    const TRetornoRecibosEvento::TEvento *proprio = nullptr;
    // There is no break, so if the answer lists the same Id twice, the later entry is the one
    // stored.
    for (const TRetornoRecibosEvento::TEvento &e : resposta.Retorno.Eventos)
        if (e.Id.trimmed() == idLinha)
            proprio = &e;
    // Another Id under the same key is another send of the event: shown, never stored here.
    if (proprio == nullptr || proprio->SituacaoEvento == 4)
        return r;
    rRetornoEventoAssincrono retorno;
    retorno.Id = proprio->Id.trimmed();
    retorno.XML = QString::fromUtf8(resposta.Corpo);
    retorno.Recibo = proprio->SituacaoEvento == 5 ? QString() : proprio->NrRecibo.trimmed();
    retorno.Status = proprio->SituacaoEvento == 5 ? TStatusExportacao::Erro : TStatusExportacao::Finalizado;
    retorno.Codigo = QString::number(proprio->SituacaoEvento);
    TGrupoGravacoes grupo;
    // fConcluir is called even when the save failed, since it is the left operand of &&; Gravado
    // ends true only when both succeeded.
    r.Gravado = TExportacaoAssincronaDAO().fSalvarRetornoEvento(linha.nTabela, linha.Exportacao, retorno);
    r.Gravado = grupo.fConcluir() && r.Gravado;
    return r;
}
