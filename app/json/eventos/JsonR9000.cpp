/*
 * Reads the JSON entry of an R-9000 event into a TevtExclusao and registers it under "R-9000".
 * pLer fills the shared groups and the infoExclusao group.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtExclusao.h"

namespace {

void pLer(TObjetoJson &o, TevtExclusao &e)
{
    // Like R-1070, it uses the shorter pLerIdeEvento; the period is read inside infoExclusao
    // instead.
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("infoExclusao"), [&](TObjetoJson &x) {
        x.Texto(QStringLiteral("tpEvento"), e.infoExclusao.tpEvento);
        x.Texto(QStringLiteral("nrRecEvt"), e.infoExclusao.nrRecEvt);
        x.Texto(QStringLiteral("perApur"), e.infoExclusao.perApur);
    });
}

TevtExclusao &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R9000.Add().evtExclusao();
}

const bool Registrado = fRegistrarEvento<TevtExclusao>("R-9000", "evtExclusao", fAdicionar, pLer);

} // namespace
