/*
 * Reads the JSON entry of an R-2010 event into a TevtServTom and registers the reader under
 * "R-2010" during static initialization. fAdicionar adds an item to eventos.R2010, then pLer fills
 * it along the path infoServTom, ideEstabObra, idePrestServ.
 */
#include "app/json/eventos/JsonServicos.h"
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtServTom.h"

namespace {

void pLer(TObjetoJson &o, TevtServTom &e)
{
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento2(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("infoServTom"), [&](TObjetoJson &info) {
        info.Objeto(QStringLiteral("ideEstabObra"), [&](TObjetoJson &est) {
            TideEstabObra &estab = e.infoServTom.ideEstabObra;
            est.Enumerado(QStringLiteral("tpInscEstab"), estab.tpInscEstab);
            est.Texto(QStringLiteral("nrInscEstab"), estab.nrInscEstab);
            est.Enumerado(QStringLiteral("indObra"), estab.indObra);
            est.Objeto(QStringLiteral("idePrestServ"), [&](TObjetoJson &p) {
                p.Texto(QStringLiteral("cnpjPrestador"), estab.idePrestServ.cnpjPrestador);
                p.Enumerado(QStringLiteral("indCPRB"), estab.idePrestServ.indCPRB);
                // idePrestServ is passed as the TTotaisServicos that pLerTotaisServicos fills. So
                // the totals, invoices and process lists are read from the same JSON object as
                // cnpjPrestador and indCPRB.
                pLerTotaisServicos(p, estab.idePrestServ);
            });
        });
    });
}

TevtServTom &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R2010.Add().evtServTom();
}

const bool Registrado = fRegistrarEvento<TevtServTom>("R-2010", "evtServTom", fAdicionar, pLer);

} // namespace
