/*
 * Reads the JSON entry of an R-2098 event into a TevtReabreEvPer and registers it under "R-2098".
 * Only the shared ideEvento and ideContri groups are read.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtReabreEvPer.h"

namespace {

void pLer(TObjetoJson &o, TevtReabreEvPer &e)
{
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento2(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
}

TevtReabreEvPer &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R2098.Add().evtReabreEvPer();
}

const bool Registrado = fRegistrarEvento<TevtReabreEvPer>("R-2098", "evtReabreEvPer", fAdicionar, pLer);

} // namespace
