/*
 * Builds the fourteen event collections with one owner and runs counts and clears across them
 * through the list from fColecoes; a collection left out of that list would be skipped by both
 * Count and Clear.
 */
#include "reinf/documents/TReinfEventos.h"

TReinfEventos::TReinfEventos(IReinfComponente &dono)
    : R1000(dono), R1070(dono), R2010(dono), R2020(dono), R2060(dono), R2070(dono),
      R2098(dono), R2099(dono), R4010(dono), R4020(dono), R4040(dono), R4080(dono), R4099(dono), R9000(dono)
{
}

std::array<TReinfColecaoBase *, 14> TReinfEventos::fColecoes()
{
    return {&R1000, &R1070, &R2010, &R2020, &R2060, &R2070, &R2098, &R2099,
            &R4010, &R4020, &R4040, &R4080, &R4099, &R9000};
}

int TReinfEventos::Count()
{
    int total = 0;
    for (TReinfColecaoBase *colecao : fColecoes())
        total += colecao->Count();
    return total;
}

void TReinfEventos::Clear()
{
    for (TReinfColecaoBase *colecao : fColecoes())
        colecao->Clear();
}
