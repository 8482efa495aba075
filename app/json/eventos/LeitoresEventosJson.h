#pragma once

#include "app/json/TObjetoJson.h"
#include "reinf/documents/TIdeEvento2.h"
#include "reinf/documents/TReinfEventos.h"
#include "reinf/documents/TideContri.h"
#include "reinf/documents/TidePeriodo.h"

#include <QString>

#include <functional>
#include <vector>

// How the document command fills one kind of event from its JSON entry. Each event's
// reader lives in its own file (JsonR1000.cpp...) and registers itself at start-up,
// so a new event needs no change anywhere else.
struct TLeitorEventoJson
{
    QString Tipo;         // "R-1000"
    QString Propriedade;  // the item's event property: "evtInfoContri"
    // Adds an item to its collection and fills its event from the object.
    std::function<TReinfEvento &(TReinfEventos &, TObjetoJson &)> Adicionar;
};

const std::vector<TLeitorEventoJson> &fLeitoresEventosJson();
bool fRegistrarLeitorEventoJson(TLeitorEventoJson leitor);

// Registers the reader of one event class: `adicionar` adds the collection item and
// returns its event, `ler` fills it.
template <typename TEvento>
bool fRegistrarEvento(const char *tipo, const char *propriedade,
                      TEvento &(*adicionar)(TReinfEventos &), void (*ler)(TObjetoJson &, TEvento &))
{
    return fRegistrarLeitorEventoJson(
        {QString::fromLatin1(tipo), QString::fromLatin1(propriedade),
         [adicionar, ler](TReinfEventos &eventos, TObjetoJson &o) -> TReinfEvento & {
             TEvento &evento = adicionar(eventos);
             ler(o, evento);
             return evento;
         }});
}

// Readers of the groups every event shares.
void pLerIdeEvento(TObjetoJson &o, TIdeEvento &ideEvento);
void pLerIdeEvento2(TObjetoJson &o, TIdeEvento2 &ideEvento);
void pLerIdeContri(TObjetoJson &o, TideContri &ideContri);
void pLerPeriodo(TObjetoJson &o, TidePeriodo &periodo);
