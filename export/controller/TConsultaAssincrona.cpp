#include "export/controller/TConsultaAssincrona.h"

#include "common/Mensagens.h"
#include "data/data_module.h"
#include "export/controller/TEnvioAssincrono.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <exception>

TConsultaAssincrona::TConsultaAssincrona(int tabela, IServicoAssincrono &servico)
    : FTabela(tabela)
    , FServico(servico)
{
}

bool TConsultaAssincrona::fConsultarProtocolo(TCvxReinf &componente, const QString &protocolo)
{
    return fConsultar(componente, protocolo, true);
}

bool TConsultaAssincrona::fReenviar(TCvxReinf &componente, const TArrLinhasAguardando &linhas)
{
    if (linhas.isEmpty())
        return true;
    TEnvioAssincrono envio(FTabela, FServico);
    bool resultado = envio.fReenviar(componente, linhas);
    for (const QString &protocolo : envio.Protocolos())
        resultado = fConsultar(componente, protocolo, false) && resultado;
    return resultado;
}

bool TConsultaAssincrona::fConsultar(TCvxReinf &componente, const QString &protocolo, bool reenviar)
{
    rRespostaConsultaLote resposta;
    try {
        resposta = FServico.fConsultarLote(protocolo.trimmed());
    } catch (const std::exception &erro) {
        resposta.Situacao = TSituacaoConsultaLote::Falha;
        resposta.Mensagem = QString::fromUtf8(erro.what());
    }
    switch (resposta.Situacao) {
    case TSituacaoConsultaLote::Processando:
        pMostrarAviso(resposta.Mensagem);
        return true;
    case TSituacaoConsultaLote::Falha:
        pMostrarErro(resposta.Mensagem);
        return false;
    case TSituacaoConsultaLote::Desconhecido: {
        pMostrarAviso(resposta.Mensagem);
        if (!reenviar)
            return false;
        TArrLinhasAguardando aguardando;
        for (const rLinhaAguardando &l : FDao.fLinhasDoProtocolo(FTabela, protocolo))
            if (l.Status == TStatusExportacao::Aguardando)
                aguardando << l;
        return fReenviar(componente, aguardando);
    }
    case TSituacaoConsultaLote::Processado:
        break;
    }

    const TArrLinhasAguardando doProtocolo = FDao.fLinhasDoProtocolo(FTabela, protocolo);
    QHash<QString, rExportacao> porEvento;
    for (const rLinhaAguardando &l : doProtocolo)
        porEvento.insert(l.Event, l.Chave);
    QSet<QString> respondidos;
    bool gravado = true;
    {
        TGrupoGravacoes grupo;
        for (const rRetornoEventoAssincrono &retorno : resposta.Eventos) {
            // An answer to an event no row of this protocol posted is not stored anywhere.
            const auto linha = porEvento.constFind(retorno.Id.trimmed());
            if (linha == porEvento.constEnd())
                continue;
            respondidos.insert(retorno.Id.trimmed());
            gravado = FDao.fSalvarRetornoEvento(FTabela, *linha, retorno) && gravado;
        }
        gravado = grupo.fConcluir() && gravado;
    }
    // A processed batch answers every event it holds. A waiting row its answer leaves out
    // is completed as a row whose batch answer never came: by its event's key, and posted
    // again exactly as it was when the tax authority does not have it. A batch that was
    // itself such a post leaves its rows waiting for the next query (no endless round).
    TArrLinhasAguardando semResposta;
    QStringList ids;
    for (const rLinhaAguardando &l : doProtocolo)
        if (l.Status == TStatusExportacao::Aguardando && !respondidos.contains(l.Event)) {
            semResposta << l;
            ids << l.Event;
        }
    if (semResposta.isEmpty())
        return gravado;
    if (!reenviar) {
        pMostrarAviso(QStringLiteral("O lote %1 foi processado, mas a resposta não trouxe o retorno dos eventos %2: "
                                     "os registros continuam aguardando; consulte novamente mais tarde.")
                          .arg(protocolo, ids.join(QStringLiteral(", "))));
        return false;
    }
    return fConsultarPorChave(componente, semResposta) && gravado;
}

bool TConsultaAssincrona::fConsultarPorChave(TCvxReinf &componente, const TArrLinhasAguardando &linhas)
{
    bool resultado = true;
    TArrLinhasAguardando naoEncontradas;
    for (const rLinhaAguardando &l : linhas) {
        const rChaveReciboEvento chave = fChaveReciboEvento(l.XmlEnvio);
        if (!chave.fValida()) {
            naoEncontradas << l;
            continue;
        }
        rRespostaConsultaRecibo resposta;
        try {
            resposta = FServico.fConsultarRecibo(chave);
        } catch (const std::exception &erro) {
            resposta.Mensagem = QString::fromUtf8(erro.what());
        }
        if (!resposta.Respondida) {
            // The receipt query does not answer: every row stays waiting for the next
            // query, and none is posted again before it was looked for.
            pMostrarErro(resposta.Mensagem);
            return false;
        }
        const rReciboEncontrado *proprio = fReciboDoEvento(resposta.Recibos, l.Event);
        if (proprio == nullptr) {
            naoEncontradas << l;
            continue;
        }
        if (proprio->Situacao == 4) // a closing still being processed
            continue;
        TGrupoGravacoes grupo;
        resultado = FDao.fSalvarRetornoEvento(FTabela, l.Chave, fRetornoDoRecibo(*proprio)) && resultado;
    }
    return fReenviar(componente, naoEncontradas) && resultado;
}
