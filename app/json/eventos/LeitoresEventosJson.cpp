/*
 * Keeps the list of event readers that each event file adds during static initialization, and
 * provides the readers of the groups that every event shares. fRegistrarEvento in the header wraps
 * a file's fAdicionar and pLer into one TLeitorEventoJson and hands it to
 * fRegistrarLeitorEventoJson. fLeitoresEventosJson exposes the collected list.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

namespace {
// The function-local static is built on first call, so registrations that run from other files'
// static initializers find the vector constructed, whatever order those files initialize in.
std::vector<TLeitorEventoJson> &fRegistro()
{
    static std::vector<TLeitorEventoJson> leitores;
    return leitores;
}
} // namespace

const std::vector<TLeitorEventoJson> &fLeitoresEventosJson()
{
    return fRegistro();
}

// Always returns true, so the result can initialize each file's const bool Registrado. The order
// of entries follows static initialization order, which C++ leaves unspecified across files.
bool fRegistrarLeitorEventoJson(TLeitorEventoJson leitor)
{
    fRegistro().push_back(std::move(leitor));
    return true;
}

void pLerIdeEvento(TObjetoJson &o, TIdeEvento &ideEvento)
{
    o.Enumerado(QStringLiteral("TpAmb"), ideEvento.TpAmb);
    o.Enumerado(QStringLiteral("ProcEmi"), ideEvento.ProcEmi);
    o.Texto(QStringLiteral("VerProc"), ideEvento.VerProc);
}

void pLerIdeEvento2(TObjetoJson &o, TIdeEvento2 &ideEvento)
{
    // The TIdeEvento2 binds as a TIdeEvento, so the three basic keys are read first, followed by
    // the three R-20xx keys.
    pLerIdeEvento(o, ideEvento);
    o.Enumerado(QStringLiteral("indRetif"), ideEvento.indRetif);
    o.Texto(QStringLiteral("NrRecibo"), ideEvento.NrRecibo);
    o.Texto(QStringLiteral("perApur"), ideEvento.perApur);
}

void pLerIdeContri(TObjetoJson &o, TideContri &ideContri)
{
    o.Enumerado(QStringLiteral("TpInsc"), ideContri.TpInsc);
    o.Texto(QStringLiteral("NrInsc"), ideContri.NrInsc);
}

void pLerPeriodo(TObjetoJson &o, TidePeriodo &periodo)
{
    o.Texto(QStringLiteral("IniValid"), periodo.IniValid);
    o.Texto(QStringLiteral("FimValid"), periodo.FimValid);
}
