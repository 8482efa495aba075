/*
 * Reads the JSON entry of an R-1070 event into a TevtTabProcesso and registers that reader under
 * "R-1070" and "evtTabProcesso". The Registrado initializer passes fAdicionar and pLer to
 * fRegistrarEvento. When an entry is read, fAdicionar adds an item to eventos.R1070, and pLer then
 * fills the returned event through ideEvento, ideContri and infoProcesso. pLerIdeProcesso handles
 * the process group.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtTabProcesso.h"

namespace {

void pLerIdeProcesso(TObjetoJson &o, TideProcesso &p)
{
    o.Enumerado(QStringLiteral("tpProc"), p.tpProc);
    o.Texto(QStringLiteral("nrProc"), p.nrProc);
    o.Texto(QStringLiteral("IniValid"), p.IniValid);
    o.Texto(QStringLiteral("FimValid"), p.FimValid);
    o.Enumerado(QStringLiteral("indAutoria"), p.indAutoria);
    // Each element of the infoSusp array fills one TinfoSuspCollectionItem through this lambda.
    // dtDecisao is the only field in the group read with Data.
    o.Lista<TinfoSuspCollectionItem>(QStringLiteral("infoSusp"), p.infoSusp,
                                     [](TObjetoJson &s, TinfoSuspCollectionItem &item) {
        s.Texto(QStringLiteral("codSusp"), item.codSusp);
        s.Enumerado(QStringLiteral("indSusp"), item.indSusp);
        s.Data(QStringLiteral("dtDecisao"), item.dtDecisao);
        s.Enumerado(QStringLiteral("indDeposito"), item.indDeposito);
    });
    // The judicial data is reached through the DadosProcJud() accessor on every field, not through
    // a plain member like the fields above.
    o.Objeto(QStringLiteral("DadosProcJud"), [&](TObjetoJson &d) {
        d.Texto(QStringLiteral("UfVara"), p.DadosProcJud().UfVara);
        d.Inteiro(QStringLiteral("codMunic"), p.DadosProcJud().codMunic);
        d.Texto(QStringLiteral("idVara"), p.DadosProcJud().idVara);
    });
}

void pLer(TObjetoJson &o, TevtTabProcesso &e)
{
    o.Enumerado(QStringLiteral("ModoLancamento"), e.ModoLancamento);
    // This event reads the shorter ideEvento group through pLerIdeEvento, so indRetif, NrRecibo
    // and perApur are not read, unlike the R-20xx readers.
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("infoProcesso"), [&](TObjetoJson &i) {
        i.Objeto(QStringLiteral("ideProcesso"), [&](TObjetoJson &p) { pLerIdeProcesso(p, e.infoProcesso.ideProcesso); });
        i.Objeto(QStringLiteral("novaValidade"), [&](TObjetoJson &p) { pLerPeriodo(p, e.infoProcesso.novaValidade()); });
    });
}

TevtTabProcesso &fAdicionar(TReinfEventos &eventos)
{
    return eventos.R1070.Add().evtTabProcesso();
}

const bool Registrado = fRegistrarEvento<TevtTabProcesso>("R-1070", "evtTabProcesso", fAdicionar, pLer);

} // namespace
