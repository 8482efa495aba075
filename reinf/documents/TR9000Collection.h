/*
 * Item of TR9000Collection: it owns one TevtExclusao built with the collection's owner and answers
 * teR9000, and evtExclusao gives typed access to that event.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtExclusao.h"

class TR9000CollectionItem : public TReinfEventoItemDe<TevtExclusao, TTipoEvento::teR9000>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Initialized once and then shared; the lambda returns the address of FEvento, so the
        // described field is the event this item holds.
        static const TDescricaoClasse d{"TR9000CollectionItem", {
            DescricaoClasse::fObjetoPor<TR9000CollectionItem, TevtExclusao>(
                 "evtExclusao", "TevtExclusao", [](const TR9000CollectionItem &o) -> const TevtExclusao * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtExclusao &evtExclusao() { return FEvento; }
};
using TR9000Collection = TReinfColecao<TR9000CollectionItem>;
