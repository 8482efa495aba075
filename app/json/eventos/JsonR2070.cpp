/*
 * Reads the JSON entry of an R-2070 event into a TevtPgtosDivs and registers it under "R-2070".
 * fAdicionar adds an item to eventos.R2070, and pLer fills the beneficiary group. For a
 * beneficiary abroad, that group nests infoResidExt, whose address and fiscal parts pLerResidExt
 * reads.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtPgtosDivs.h"

namespace {

void pLerResidExt(TObjetoJson &o, TinfoResidExt &r)
{
    // The address and the fiscal data are two sibling objects inside infoResidExt, each read with
    // its own lambda over the matching member of r.
    o.Objeto(QStringLiteral("infoEnder"), [&](TObjetoJson &e) {
        e.Texto(QStringLiteral("paisResid"), r.infoEnder.paisResid);
        e.Texto(QStringLiteral("dscLograd"), r.infoEnder.dscLograd);
        e.Texto(QStringLiteral("nrLograd"), r.infoEnder.nrLograd);
        e.Texto(QStringLiteral("complem"), r.infoEnder.complem);
        e.Texto(QStringLiteral("bairro"), r.infoEnder.bairro);
        e.Texto(QStringLiteral("cidade"), r.infoEnder.cidade);
        e.Texto(QStringLiteral("codPostal"), r.infoEnder.codPostal);
    });
    o.Objeto(QStringLiteral("infoFiscal"), [&](TObjetoJson &f) {
        f.Enumerado(QStringLiteral("indNIF"), r.infoFiscal.indNIF);
        f.Texto(QStringLiteral("nifBenef"), r.infoFiscal.nifBenef);
        f.Texto(QStringLiteral("relFontePagad"), r.infoFiscal.relFontePagad);
    });
}

void pLer(TObjetoJson &o, TevtPgtosDivs &e)
{
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento2(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("ideBenef"), [&](TObjetoJson &b) {
        b.Texto(QStringLiteral("codPgto"), e.ideBenef.codPgto);
        b.Enumerado(QStringLiteral("tpInscBenef"), e.ideBenef.tpInscBenef);
        b.Texto(QStringLiteral("nrInscBenef"), e.ideBenef.nrInscBenef);
        b.Texto(QStringLiteral("nmRazaoBenef"), e.ideBenef.nmRazaoBenef);
        // The foreign-residence group is read from inside ideBenef, not at the top level of the
        // event object.
        b.Objeto(QStringLiteral("infoResidExt"), [&](TObjetoJson &r) { pLerResidExt(r, e.ideBenef.infoResidExt); });
    });
}

TevtPgtosDivs &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R2070.Add().evtPgtosDivs();
}

const bool Registrado = fRegistrarEvento<TevtPgtosDivs>("R-2070", "evtPgtosDivs", fAdicionar, pLer);

} // namespace
