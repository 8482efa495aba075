/*
 * Converts the model objects read from a batch-send return and from a consult return into JSON,
 * with one helper per group of the model. The helpers are composed bottom-up. fLista turns any
 * TColecao into an array through a converter, fMembro writes enumerations by member name, and
 * fDataHora writes date-times. Both public functions share fIdeContrib, fIdeStatus, fInfoRecEv and
 * the totals helpers, so a group has the same shape in both outputs.
 */
#include "app/json/RetornoJson.h"

#include "reinf/documents/TRetConsulta.h"
#include "reinf/documents/TRetEnvioLote.h"

#include <QJsonArray>

namespace {

// An invalid date-time becomes null; a valid one is written without time zone or milliseconds.
QJsonValue fDataHora(const QDateTime &d)
{
    return d.isValid() ? QJsonValue(d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))) : QJsonValue();
}

// Takes the value and hands it to fNomeMembro, so the JSON carries the member's name rather than
// its ordinal.
template <typename E>
QJsonValue fMembro(E valor)
{
    return fNomeMembro(valor);
}

// Walks the collection by index with Count and operator[], so its order is preserved; an empty
// collection gives []. The converter can be a plain function, such as fRComl, or a lambda, as long
// as its result can be appended to a QJsonArray.
template <typename T, typename F>
QJsonArray fLista(const TColecao<T> &colecao, F converter)
{
    QJsonArray lista;
    for (int i = 0; i < colecao.Count(); ++i)
        lista.append(converter(colecao[i]));
    return lista;
}

// The inscription type is written by member name, and the number is written as it is held.
QJsonObject fIdeContrib(const TInscricao &i)
{
    return {{QStringLiteral("TpInsc"), fMembro(i.TpInsc)}, {QStringLiteral("NrInsc"), i.NrInsc}};
}

// Shared by the totalizer of a batch event and by the consult's event, so their status and
// occurrences have the same shape.
QJsonObject fIdeStatus(const TideStatus &s)
{
    return {{QStringLiteral("cdRetorno"), s.cdRetorno},
            {QStringLiteral("descRetorno"), s.descRetorno},
            {QStringLiteral("regOcorrs"), fLista(s.regOcorrs, [](const TregOcorrsCollectionItem &o) {
                 // The same four occurrence keys that the asynchronous answers use, so readers of
                 // either output find them alike.
                 return QJsonObject{{QStringLiteral("tpOcorr"), o.tpOcorr},
                                    {QStringLiteral("localErroAviso"), o.localErroAviso},
                                    {QStringLiteral("codResp"), o.codResp},
                                    {QStringLiteral("dscResp"), o.dscResp}};
             })}};
}

// dhProcess is the only date-time in the group; the protocol, type, id and hash are copied as
// held.
QJsonObject fInfoRecEv(const TInfoRecEv &i)
{
    return {{QStringLiteral("nrProtEntr"), i.nrProtEntr}, {QStringLiteral("dhProcess"), fDataHora(i.dhProcess)},
            {QStringLiteral("tpEv"), i.tpEv}, {QStringLiteral("idEv"), i.idEv}, {QStringLiteral("hash"), i.hash}};
}

// Always written as one object, even when its values are empty; the nested infoCRTom collection
// becomes an array.
QJsonObject fRTom(const TRTom &t)
{
    return {{QStringLiteral("cnpjPrestador"), t.cnpjPrestador},
            {QStringLiteral("vlrTotalBaseRet"), t.vlrTotalBaseRet},
            {QStringLiteral("vlrTotalRetPrinc"), t.vlrTotalRetPrinc},
            {QStringLiteral("vlrTotalRetAdic"), t.vlrTotalRetAdic},
            {QStringLiteral("vlrTotalNRetPrinc"), t.vlrTotalNRetPrinc},
            {QStringLiteral("vlrTotalNRetAdic"), t.vlrTotalNRetAdic},
            {QStringLiteral("infoCRTom"), fLista(t.infoCRTom, [](const TinfoCRTomCollectionItem &c) {
                 // One object per infoCRTom item, keeping the collection's order.
                 return QJsonObject{{QStringLiteral("CRTom"), c.CRTom},
                                    {QStringLiteral("VlrCRTom"), c.VlrCRTom},
                                    {QStringLiteral("VlrCRTomSusp"), c.VlrCRTomSusp}};
             })}};
}

// Unlike the tomador group, this one starts with an enumeration, the taker's inscription type,
// written by name.
QJsonObject fRPrest(const TRPrest &p)
{
    return {{QStringLiteral("tpInscTomador"), fMembro(p.tpInscTomador)},
            {QStringLiteral("nrInscTomador"), p.nrInscTomador},
            {QStringLiteral("vlrTotalBaseRet"), p.vlrTotalBaseRet},
            {QStringLiteral("vlrTotalRetPrinc"), p.vlrTotalRetPrinc},
            {QStringLiteral("vlrTotalRetAdic"), p.vlrTotalRetAdic},
            {QStringLiteral("vlrTotalNRetPrinc"), p.vlrTotalNRetPrinc},
            {QStringLiteral("vlrTotalNRetAdic"), p.vlrTotalNRetAdic}};
}

// Converter for one RRecRepAD collection item, passed directly to fLista by both public functions.
QJsonObject fRRecRepAD(const TRRecRepADCollectionItem &r)
{
    return {{QStringLiteral("cnpjAssocDesp"), r.cnpjAssocDesp},
            {QStringLiteral("vlrTotalRep"), r.vlrTotalRep},
            {QStringLiteral("vlrTotalRet"), r.vlrTotalRet},
            {QStringLiteral("vlrTotalNRet"), r.vlrTotalNRet},
            {QStringLiteral("CRRecRepAD"), r.CRRecRepAD},
            {QStringLiteral("vlrCRRecRepAD"), r.vlrCRRecRepAD},
            {QStringLiteral("vlrCRRecRepADSusp"), r.vlrCRRecRepADSusp}};
}

QJsonObject fRComl(const TRComlCollectionItem &r)
{
    return {{QStringLiteral("vlrCPApur"), r.vlrCPApur},   {QStringLiteral("vlrRatApur"), r.vlrRatApur},
            {QStringLiteral("vlrSenarApur"), r.vlrSenarApur}, {QStringLiteral("vlrCPSusp"), r.vlrCPSusp},
            {QStringLiteral("vlrRatSusp"), r.vlrRatSusp}, {QStringLiteral("vlrSenarSusp"), r.vlrSenarSusp},
            {QStringLiteral("CRComl"), r.CRComl},         {QStringLiteral("vlrCRComl"), r.vlrCRComl},
            {QStringLiteral("vlrCRComlSusp"), r.vlrCRComlSusp}};
}

// Converter for one RCPRB item; codRec is copied as held, beside the apurated, suspended and CR
// values.
QJsonObject fRCPRB(const TRCPRBCollectionItem &r)
{
    return {{QStringLiteral("codRec"), r.codRec},
            {QStringLiteral("vlrCPApurTotal"), r.vlrCPApurTotal},
            {QStringLiteral("vlrCPRBSusp"), r.vlrCPRBSusp},
            {QStringLiteral("CRCPRB"), r.CRCPRB},
            {QStringLiteral("vlrCRCPRB"), r.vlrCRCPRB},
            {QStringLiteral("vlrCRCPRBSusp"), r.vlrCRCPRBSusp}};
}

// Used only by fEvtTotal; the consult's totalizer has no RRecEspetDesp group.
QJsonObject fRRecEspetDesp(const TRRecEspetDesp &r)
{
    return {{QStringLiteral("vlrReceitaTotal"), r.vlrReceitaTotal},
            {QStringLiteral("vlrCPApurTotal"), r.vlrCPApurTotal},
            {QStringLiteral("vlrCPSuspTotal"), r.vlrCPSuspTotal},
            {QStringLiteral("CRRecEspetDesp"), r.CRRecEspetDesp},
            {QStringLiteral("vlrCRRecEspetDesp"), r.vlrCRRecEspetDesp},
            {QStringLiteral("vlrCRRecEspetDespSusp"), r.vlrCRRecEspetDespSusp}};
}

// Writes the totalizer inside a batch event. Here RTom and RPrest are single groups and
// RRecEspetDesp is included, whereas the consult writes RTom and RPrest as lists and leaves
// RRecEspetDesp out.
QJsonObject fEvtTotal(const TEvtTotal &e)
{
    const TinfoTotal &t = e.InfoTotal;
    return {{QStringLiteral("Id"), e.Id},
            {QStringLiteral("IdeEvento"), QJsonObject{{QStringLiteral("perApur"), e.IdeEvento.perApur}}},
            {QStringLiteral("IdeContrib"), fIdeContrib(e.IdeContrib)},
            {QStringLiteral("IdeStatus"), fIdeStatus(e.IdeStatus)},
            {QStringLiteral("InfoRecEv"), fInfoRecEv(e.InfoRecEv)},
            {QStringLiteral("InfoTotal"),
             QJsonObject{{QStringLiteral("nrRecArqBase"), t.nrRecArqBase},
                         {QStringLiteral("RTom"), fRTom(t.RTom)},
                         {QStringLiteral("RPrest"), fRPrest(t.RPrest)},
                         {QStringLiteral("RRecRepAD"), fLista(t.RRecRepAD, fRRecRepAD)},
                         {QStringLiteral("RComl"), fLista(t.RComl, fRComl)},
                         {QStringLiteral("RCPRB"), fLista(t.RCPRB, fRCPRB)},
                         {QStringLiteral("RRecEspetDesp"), fRRecEspetDesp(t.RRecEspetDesp)}}}};
}

} // namespace

QJsonObject fJsonRetEnvioLote(const TRetEnvioLote &ret)
{
    // The status block nests its occurrences as an array under "Ocorrencias", using the
    // capitalized keys of the model.
    const TStatus &s = ret.Status;
    return {{QStringLiteral("Id"), ret.Id},
            {QStringLiteral("IdeTransmissor"),
             QJsonObject{{QStringLiteral("IdTransmissor"), ret.IdeTransmissor.IdTransmissor}}},
            {QStringLiteral("Status"),
             QJsonObject{{QStringLiteral("cdStatus"), s.cdStatus},
                         {QStringLiteral("descRetorno"), s.descRetorno},
                         {QStringLiteral("Ocorrencias"), fLista(s.Ocorrencias, [](const TOcorrenciasCollectionItem &o) {
                              // Each occurrence becomes one object, in the collection's order.
                              return QJsonObject{{QStringLiteral("Codigo"), o.Codigo},
                                                 {QStringLiteral("Descricao"), o.Descricao},
                                                 {QStringLiteral("Tipo"), o.Tipo},
                                                 {QStringLiteral("Localizacao"), o.Localizacao}};
                          })}}},
            {QStringLiteral("evento"), fLista(ret.evento, [](const TeventoCollectionItem &e) {
                 // The event's file text is copied as held, and its totalizer follows through
                 // fEvtTotal.
                 return QJsonObject{{QStringLiteral("Id"), e.Id},
                                    {QStringLiteral("ArquivoReinf"), e.ArquivoReinf},
                                    {QStringLiteral("evtTotal"), fEvtTotal(e.evtTotal)}};
             })}};
}

QJsonObject fJsonRetConsulta(const TRetConsulta &ret)
{
    // The contributor group is named "IdeContri" here, as the model spells it, not "IdeContrib" as
    // in fEvtTotal.
    const TEvtTotalContrib &e = ret.evtTotalContrib;
    const TInfoTotalContrib &t = e.InfoTotalContrib;
    // The raw XML is kept beside the parsed totalizer. indExistInfo is an enumeration written by
    // name, and the lambdas hand each RTom and RPrest item to fRTom and fRPrest, which take the
    // group types.
    return {{QStringLiteral("XML"), ret.XML},
            {QStringLiteral("evtTotalContrib"),
             QJsonObject{{QStringLiteral("Id"), e.Id},
                         {QStringLiteral("IdeEvento"), QJsonObject{{QStringLiteral("perApur"), e.IdeEvento.perApur}}},
                         {QStringLiteral("IdeContri"), fIdeContrib(e.IdeContri)},
                         {QStringLiteral("IdeStatus"), fIdeStatus(e.IdeStatus)},
                         {QStringLiteral("InfoRecEv"), fInfoRecEv(e.InfoRecEv)},
                         {QStringLiteral("InfoTotalContrib"),
                          QJsonObject{{QStringLiteral("nrRecArqBase"), t.nrRecArqBase},
                                      {QStringLiteral("indExistInfo"), fMembro(t.indExistInfo)},
                                      {QStringLiteral("RTom"), fLista(t.RTom, [](const TRTomCollectionItem &r) { return fRTom(r); })},
                                      {QStringLiteral("RPrest"), fLista(t.RPrest, [](const TRPrestCollectionItem &r) { return fRPrest(r); })},
                                      {QStringLiteral("RRecRepAD"), fLista(t.RRecRepAD, fRRecRepAD)},
                                      {QStringLiteral("RComl"), fLista(t.RComl, fRComl)},
                                      {QStringLiteral("RCPRB"), fLista(t.RCPRB, fRCPRB)}}}}}};
}
