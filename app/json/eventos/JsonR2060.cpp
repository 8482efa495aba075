/*
 * Reads the JSON entry of an R-2060 event into a TevtCPRB and registers it under "R-2060". pLer
 * fills the establishment under infoCPRB/ideEstab, whose tipoCod array fills one item per element
 * through pLerTipoCod. Each of those items in turn fills its own tipoAjuste and infoProc lists
 * through pLerAjuste and pLerProcesso. The three item readers are plain functions handed straight
 * to Lista, so each must take the object and the matching collection item type.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtCPRB.h"

namespace {

void pLerAjuste(TObjetoJson &o, TtipoAjusteCollectionItem &a)
{
    o.Enumerado(QStringLiteral("tpAjuste"), a.tpAjuste);
    o.Enumerado(QStringLiteral("codAjuste"), a.codAjuste);
    o.Decimal(QStringLiteral("vlrAjuste"), a.vlrAjuste);
    o.Texto(QStringLiteral("descAjuste"), a.descAjuste);
    o.Texto(QStringLiteral("dtAjuste"), a.dtAjuste);
}

void pLerProcesso(TObjetoJson &o, TinfoProcCollectionItem &p)
{
    o.Enumerado(QStringLiteral("tpProc"), p.tpProc);
    o.Texto(QStringLiteral("nrProc"), p.nrProc);
    o.Texto(QStringLiteral("codSusp"), p.codSusp);
    o.Decimal(QStringLiteral("vlrCPRBSusp"), p.vlrCPRBSusp);
}

void pLerTipoCod(TObjetoJson &o, TtipoCodCollectionItem &c)
{
    o.Texto(QStringLiteral("codAtivEcon"), c.codAtivEcon);
    o.Decimal(QStringLiteral("vlrRecBrutaAtiv"), c.vlrRecBrutaAtiv);
    o.Decimal(QStringLiteral("vlrExcRecBruta"), c.vlrExcRecBruta);
    o.Decimal(QStringLiteral("vlrAdicRecBruta"), c.vlrAdicRecBruta);
    o.Decimal(QStringLiteral("vlrBcCPRB"), c.vlrBcCPRB);
    o.Decimal(QStringLiteral("vlrCPRBapur"), c.vlrCPRBapur);
    // Adjustments and processes belong to each activity code, not to the establishment, so in the
    // JSON they nest one level below each tipoCod element.
    o.Lista<TtipoAjusteCollectionItem>(QStringLiteral("tipoAjuste"), c.tipoAjuste, pLerAjuste);
    o.Lista<TinfoProcCollectionItem>(QStringLiteral("infoProc"), c.infoProc, pLerProcesso);
}

void pLer(TObjetoJson &o, TevtCPRB &e)
{
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento2(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("infoCPRB"), [&](TObjetoJson &info) {
        info.Objeto(QStringLiteral("ideEstab"), [&](TObjetoJson &est) {
            TideEstab &estab = e.infoCPRB.ideEstab;
            est.Enumerado(QStringLiteral("tpInscEstab"), estab.tpInscEstab);
            est.Texto(QStringLiteral("nrInscEstab"), estab.nrInscEstab);
            // The establishment totals are read as given; nothing here checks them against the
            // sums of the tipoCod items.
            est.Decimal(QStringLiteral("vlrRecBrutaTotal"), estab.vlrRecBrutaTotal);
            est.Decimal(QStringLiteral("vlrCPApurTotal"), estab.vlrCPApurTotal);
            est.Decimal(QStringLiteral("vlrCPRBSuspTotal"), estab.vlrCPRBSuspTotal);
            est.Lista<TtipoCodCollectionItem>(QStringLiteral("tipoCod"), estab.tipoCod, pLerTipoCod);
        });
    });
}

TevtCPRB &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R2060.Add().evtCPRB();
}

const bool Registrado = fRegistrarEvento<TevtCPRB>("R-2060", "evtCPRB", fAdicionar, pLer);

} // namespace
