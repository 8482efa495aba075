/*
 * Reads the JSON entry of an R-2099 event into a TevtFechaEvPer and registers it under "R-2099".
 * Besides the shared groups, pLer reads the responsible person in ideRespInf and the closing flags
 * in infoFech.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtFechaEvPer.h"

namespace {

void pLer(TObjetoJson &o, TevtFechaEvPer &e)
{
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento2(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("ideRespInf"), [&](TObjetoJson &r) {
        r.Texto(QStringLiteral("nmResp"), e.ideRespInf.nmResp);
        r.Texto(QStringLiteral("cpfResp"), e.ideRespInf.cpfResp);
        r.Texto(QStringLiteral("telefone"), e.ideRespInf.telefone);
        r.Texto(QStringLiteral("email"), e.ideRespInf.email);
    });
    o.Objeto(QStringLiteral("infoFech"), [&](TObjetoJson &f) {
        // The alias shortens the nine infoFech reads below, all of which write into e.infoFech.
        TinfoFech &i = e.infoFech;
        f.Enumerado(QStringLiteral("evtServTm"), i.evtServTm);
        f.Enumerado(QStringLiteral("evtServPr"), i.evtServPr);
        f.Enumerado(QStringLiteral("evtAssDespRec"), i.evtAssDespRec);
        f.Enumerado(QStringLiteral("evtAssDespRep"), i.evtAssDespRep);
        f.Enumerado(QStringLiteral("evtComProd"), i.evtComProd);
        f.Enumerado(QStringLiteral("evtCPRB"), i.evtCPRB);
        f.Enumerado(QStringLiteral("evtPgtos"), i.evtPgtos);
        // compSemMovto is the one infoFech member read as text; every other member is read with
        // Enumerado.
        f.Texto(QStringLiteral("compSemMovto"), i.compSemMovto);
        f.Enumerado(QStringLiteral("evtAquis"), i.evtAquis);
    });
}

TevtFechaEvPer &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R2099.Add().evtFechaEvPer();
}

const bool Registrado = fRegistrarEvento<TevtFechaEvPer>("R-2099", "evtFechaEvPer", fAdicionar, pLer);

} // namespace
