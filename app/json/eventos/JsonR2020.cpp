/*
 * Reads the JSON entry of an R-2020 event into a TevtServPrest and registers the reader under
 * "R-2020" during static initialization. fAdicionar adds an item to eventos.R2020, then pLer fills
 * it along the path infoServPrest, ideEstabPrest, ideTomador.
 */
#include "app/json/eventos/JsonServicos.h"
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtServPrest.h"

namespace {

void pLer(TObjetoJson &o, TevtServPrest &e)
{
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento2(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("infoServPrest"), [&](TObjetoJson &info) {
        info.Objeto(QStringLiteral("ideEstabPrest"), [&](TObjetoJson &est) {
            TideEstabPrest &estab = e.infoServPrest.ideEstabPrest;
            est.Enumerado(QStringLiteral("tpInscEstabPrest"), estab.tpInscEstabPrest);
            est.Texto(QStringLiteral("nrInscEstabPrest"), estab.nrInscEstabPrest);
            est.Objeto(QStringLiteral("ideTomador"), [&](TObjetoJson &t) {
                t.Enumerado(QStringLiteral("tpInscTomador"), estab.ideTomador.tpInscTomador);
                t.Texto(QStringLiteral("nrInscTomador"), estab.ideTomador.nrInscTomador);
                t.Enumerado(QStringLiteral("indObra"), estab.ideTomador.indObra);
                // ideTomador is passed as the TTotaisServicos that pLerTotaisServicos fills. So
                // the shared totals, invoices and process lists are read from the same object as
                // the tomador's inscription and indObra.
                pLerTotaisServicos(t, estab.ideTomador);
            });
        });
    });
}

TevtServPrest &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R2020.Add().evtServPrest();
}

const bool Registrado = fRegistrarEvento<TevtServPrest>("R-2020", "evtServPrest", fAdicionar, pLer);

} // namespace
