/*
 * Builds JSON from the three answers of the asynchronous flow: the batch answer, a single event's
 * return and the receipts query. Event returns are serialized by fJsonRetornoEvento and reused for
 * each event inside a batch, so both outputs share one shape. Date-times go through fDataHora.
 * Occurrence lists go through fOcorrencias, which both the event return and the receipts answer
 * use.
 */
#include "app/json/RetornoAssincronoJson.h"

#include "reinf/documents/ResumoRetorno.h"
#include "reinf/documents/TRetornoEventoReinf.h"
#include "reinf/documents/TRetornoLoteAssincrono.h"
#include "reinf/documents/TRetornoRecibosEvento.h"

#include <QJsonArray>

namespace {

// An invalid QDateTime, such as one never set, becomes JSON null rather than an empty string; a
// valid one is written without time zone or milliseconds.
QJsonValue fDataHora(const QDateTime &d)
{
    return d.isValid() ? QJsonValue(d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) : QJsonValue();
}

// Keeps the list order; an empty vector gives an empty array, not null.
QJsonArray fOcorrencias(const std::vector<TOcorrenciaEventoReinf> &lista)
{
    QJsonArray a;
    for (const TOcorrenciaEventoReinf &o : lista)
        a.append(QJsonObject{{QStringLiteral("tpOcorr"), o.tpOcorr},
                             {QStringLiteral("localErroAviso"), o.localErroAviso},
                             {QStringLiteral("codResp"), o.codResp},
                             {QStringLiteral("dscResp"), o.dscResp}});
    return a;
}

} // namespace

QJsonObject fJsonRetornoEvento(const TRetornoEventoReinf &r)
{
    // One object per total, in the order of r.Totais, with keys spelled as in the answer.
    QJsonArray totais;
    for (const TTotalRetornoReinf &t : r.Totais)
        totais.append(QJsonObject{{QStringLiteral("grupo"), t.Grupo},
                                  {QStringLiteral("tpInscEstab"), t.TpInscEstab},
                                  {QStringLiteral("nrInscEstab"), t.NrInscEstab},
                                  {QStringLiteral("identificacao"), t.Identificacao},
                                  {QStringLiteral("periodo"), t.Periodo},
                                  {QStringLiteral("CR"), t.CR},
                                  {QStringLiteral("vlrBase"), t.VlrBase},
                                  {QStringLiteral("vlrCR"), t.VlrCR},
                                  {QStringLiteral("vlrCRSusp"), t.VlrCRSusp}});
    // Every key is always present: empty text fields still appear, and invalid date-times appear
    // as null.
    return {{QStringLiteral("tipo"), r.fNomeTipo()},
            {QStringLiteral("id"), r.Id},
            {QStringLiteral("perApur"), r.PerApur},
            {QStringLiteral("cdRetorno"), r.CdRetorno},
            {QStringLiteral("descRetorno"), r.DescRetorno},
            {QStringLiteral("regOcorrs"), fOcorrencias(r.Ocorrencias)},
            {QStringLiteral("nrRecArqBase"), r.NrRecArqBase},
            {QStringLiteral("nrProtEntr"), r.NrProtEntr},
            {QStringLiteral("dhRecepcao"), fDataHora(r.DhRecepcao)},
            {QStringLiteral("dhProcess"), fDataHora(r.DhProcess)},
            {QStringLiteral("tpEv"), r.TpEv},
            {QStringLiteral("idEv"), r.IdEv},
            {QStringLiteral("indExistInfo"), r.IndExistInfo},
            {QStringLiteral("totais"), totais}};
}

QJsonObject fJsonRetornoLoteAssincrono(const TRetornoLoteAssincrono &r)
{
    QJsonArray ocorrencias;
    for (const TOcorrenciaLoteReinf &o : r.Ocorrencias)
        ocorrencias.append(QJsonObject{{QStringLiteral("codigo"), o.Codigo},
                                       {QStringLiteral("descricao"), o.Descricao},
                                       {QStringLiteral("tipo"), o.Tipo},
                                       {QStringLiteral("localizacao"), o.Localizacao}});
    QJsonArray eventos;
    // Each batch event starts from the standalone event-return object and then gets its own
    // fields.
    for (const TRetornoLoteAssincrono::TEvento &e : r.Eventos) {
        QJsonObject o = fJsonRetornoEvento(e.Retorno);
        // JSON keys are case-sensitive, so this "Id" sits beside the lowercase "id" taken from the
        // return instead of replacing it.
        o.insert(QStringLiteral("Id"), e.Id);
        o.insert(QStringLiteral("evtDupl"), e.EvtDupl);
        eventos.append(o);
    }
    // The top-level ocorrencias use codigo, descricao, tipo and localizacao, while the per-event
    // regOcorrs inside eventos keep the four keys written by fOcorrencias.
    return {{QStringLiteral("tpInsc"), r.TpInsc},
            {QStringLiteral("nrInsc"), r.NrInsc},
            {QStringLiteral("cdResposta"), r.CdResposta},
            {QStringLiteral("descResposta"), r.DescResposta},
            {QStringLiteral("ocorrencias"), ocorrencias},
            {QStringLiteral("protocoloEnvio"), r.ProtocoloEnvio},
            {QStringLiteral("dhRecepcao"), fDataHora(r.DhRecepcao)},
            {QStringLiteral("eventos"), eventos},
            // The same answer in words, for a person reading the output.
            {QStringLiteral("resumo"), ResumoRetorno::fLote(r)}};
}

QJsonObject fJsonRetornoRecibos(const TRetornoRecibosEvento &r)
{
    QJsonArray eventos;
    // dtHoraRecebimento is inserted as the member's own value, without the fDataHora formatting
    // used elsewhere in this file.
    for (const TRetornoRecibosEvento::TEvento &e : r.Eventos)
        eventos.append(QJsonObject{{QStringLiteral("id"), e.Id},
                                   {QStringLiteral("dtHoraRecebimento"), e.DtHoraRecebimento},
                                   {QStringLiteral("nrProtocolo"), e.NrProtocolo},
                                   {QStringLiteral("nrRecibo"), e.NrRecibo},
                                   {QStringLiteral("situacaoEvento"), e.SituacaoEvento},
                                   {QStringLiteral("aplicacaoRecepcao"), e.AplicacaoRecepcao}});
    // Unlike the batch answer, no resumo text is added here; the answer carries only status,
    // occurrences and events.
    return {{QStringLiteral("cdRetorno"), r.CdRetorno},
            {QStringLiteral("descRetorno"), r.DescRetorno},
            {QStringLiteral("regOcorrs"), fOcorrencias(r.Ocorrencias)},
            {QStringLiteral("eventos"), eventos}};
}
