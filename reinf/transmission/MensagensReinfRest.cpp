/*
 * Turns EFD-Reinf REST outcomes into Portuguese user messages. fMensagemHttp chooses a text by
 * HTTP status and, for some statuses, by service. fMensagemConsulta chooses one by the batch
 * query's cdResposta. Both finish in fComDetalhes, which appends the service's description and the
 * occurrence list built by fListaOcorrencias. Pieces are joined with "\r\n", and each piece of
 * text from the service is cut to a fixed length, so a long answer cannot make the message grow
 * without bound.
 */
#include "reinf/transmission/MensagensReinfRest.h"

#include "reinf/documents/TRetornoLoteAssincrono.h"

namespace MensagensReinfRest {

namespace {

// Appends first the trimmed description, cut to 500 characters, then the occurrences, each on its
// own "\r\n" line. A blank description adds nothing, and neither does an empty occurrence list, so
// with neither the headline comes back unchanged.
QString fComDetalhes(QString mensagem, const QString &descricao, const std::vector<TOcorrenciaLoteReinf> &ocorrencias)
{
    if (!descricao.trimmed().isEmpty())
        mensagem += QStringLiteral("\r\nResposta do serviço: ") + descricao.trimmed().left(500);
    const QString lista = fListaOcorrencias(ocorrencias);
    if (!lista.isEmpty())
        mensagem += QStringLiteral("\r\n") + lista;
    return mensagem;
}

} // namespace

// Each occurrence becomes one line: the code (at most 20 characters), " - ", then the description
// (at most 500). The location (at most 200) is added in parentheses only when it is non-empty. For
// example, code "MS0030", description "Erro" and no location give "MS0030 - Erro". An empty vector
// gives an empty string, which fComDetalhes treats as nothing to add.
QString fListaOcorrencias(const std::vector<TOcorrenciaLoteReinf> &ocorrencias)
{
    QStringList linhas;
    for (const TOcorrenciaLoteReinf &o : ocorrencias) {
        QString linha = o.Codigo.left(20) + QStringLiteral(" - ") + o.Descricao.left(500);
        if (!o.Localizacao.isEmpty())
            linha += QStringLiteral(" (") + o.Localizacao.left(200) + QLatin1Char(')');
        linhas << linha;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

// The status chooses the advice. Only 404, 422 and statuses not listed also look at the service.
// Whatever the status, including 201, the description and occurrences are appended afterwards.
QString fMensagemHttp(TServicoRest servico, int status, const QString &descricao,
                      const std::vector<TOcorrenciaLoteReinf> &ocorrencias)
{
    QString m;
    switch (status) {
    case 201:
        m = QStringLiteral("Lote recebido pela EFD-Reinf; consulte o resultado pelo protocolo.");
        break;
    case 404:
        // A 404 means different things per service: for ConsultaRecibo the key matched no
        // transmitted event; for EnvioLote and ConsultaLote the protocol matched no batch.
        m = servico == TServicoRest::ConsultaRecibo
                ? QStringLiteral("Nenhum evento transmitido foi encontrado para a chave informada: confira o evento e os "
                                 "dados da chave.")
                : QStringLiteral("Lote não encontrado para o protocolo informado: confira o protocolo.");
        break;
    case 413:
        m = QStringLiteral("O lote é maior que o permitido pela EFD-Reinf (54 MB): envie os eventos em lotes menores.");
        break;
    case 415:
        m = QStringLiteral("A EFD-Reinf não aceitou o conteúdo enviado como XML (application/xml): confira o lote "
                           "gerado e envie novamente.");
        break;
    case 422:
        // Only a refused EnvioLote means the batch was not received. For ConsultaLote and
        // ConsultaRecibo, the 422 concerns the query's own data.
        m = servico == TServicoRest::EnvioLote
                ? QStringLiteral("Lote recusado pela EFD-Reinf, nada foi recebido: corrija as ocorrências abaixo e "
                                 "envie o lote novamente.")
                : QStringLiteral("A consulta tem ocorrências e não foi executada: corrija os dados da consulta "
                                 "abaixo e consulte novamente.");
        break;
    case 423:
        m = QStringLiteral("Excesso de conexões em sequência com a EFD-Reinf: aguarde alguns minutos e tente novamente.");
        break;
    case 429:
        m = QStringLiteral("Excesso de consultas em sequência à EFD-Reinf: aguarde alguns minutos antes de consultar "
                           "novamente.");
        break;
    case 495:
    // Both certificate statuses share one text, with the status number placed in %1, e.g. "(HTTP
    // 495)".
    case 496:
        m = QStringLiteral("Certificado digital não aceito pela EFD-Reinf (HTTP %1): verifique se está vencido ou "
                           "revogado e renove ou troque o certificado.")
                .arg(status);
        break;
    case 500:
        m = QStringLiteral("Erro interno na EFD-Reinf: aguarde e tente novamente mais tarde; se persistir, informe ao "
                           "suporte da Receita o identificador do erro.");
        break;
    default:
        // A post answered so may have been received: trying again is not the advice.
        m = servico == TServicoRest::EnvioLote
                ? QStringLiteral("Resposta HTTP %1 inesperada da EFD-Reinf ao envio do lote.").arg(status)
                : QStringLiteral("Resposta HTTP %1 inesperada da EFD-Reinf: tente novamente mais tarde.").arg(status);
        break;
    }
    return fComDetalhes(m, descricao, ocorrencias);
}

// The code is matched against TRetornoLoteAssincrono's constants. The protocol is placed in every
// text except the LoteRecusado one.
QString fMensagemConsulta(int cdResposta, const QString &protocolo, const QString &descricao,
                          const std::vector<TOcorrenciaLoteReinf> &ocorrencias)
{
    QString m;
    switch (cdResposta) {
    case TRetornoLoteAssincrono::EmProcessamento:
        m = QStringLiteral("O lote %1 ainda está em processamento: consulte novamente mais tarde.").arg(protocolo);
        break;
    case TRetornoLoteAssincrono::Sucesso:
        m = QStringLiteral("Lote %1 processado: todos os eventos foram processados com sucesso.").arg(protocolo);
        break;
    case TRetornoLoteAssincrono::ProcessadoComErros:
        m = QStringLiteral("Lote %1 processado com eventos recusados: corrija os eventos com ocorrências e envie-os "
                           "novamente.")
                .arg(protocolo);
        break;
    case TRetornoLoteAssincrono::LoteRecusado:
        m = QStringLiteral("Lote recusado pela EFD-Reinf, nada foi recebido: corrija as ocorrências e envie o lote "
                           "novamente.");
        break;
    case TRetornoLoteAssincrono::ConsultaComErros:
        m = QStringLiteral("A consulta do lote %1 tem ocorrências e não foi executada: corrija-as e consulte novamente.")
                .arg(protocolo);
        break;
    case TRetornoLoteAssincrono::LoteNaoEncontrado:
        m = QStringLiteral("Nenhum lote foi encontrado com o protocolo %1: confira o protocolo.").arg(protocolo);
        break;
    case TRetornoLoteAssincrono::ErroInterno:
        m = QStringLiteral("Erro interno na EFD-Reinf ao consultar o lote %1: consulte novamente mais tarde; se "
                           "persistir, informe ao suporte da Receita o identificador do erro.")
                .arg(protocolo);
        break;
    default:
        // A code not listed keeps both values visible: the chained arg calls fill %1 with the code
        // first, then %2 with the protocol.
        m = QStringLiteral("Resposta %1 desconhecida da consulta do lote %2: consulte novamente mais tarde.")
                .arg(cdResposta)
                .arg(protocolo);
        break;
    }
    // On Sucesso the description is dropped, so only occurrences can follow the success text.
    // Every other code carries the description too.
    return fComDetalhes(m, cdResposta == TRetornoLoteAssincrono::Sucesso ? QString() : descricao, ocorrencias);
}

} // namespace MensagensReinfRest
