/*
 * Holds one TevtCPRB per collection item, typed teR2060; Add on TR2060Collection builds each item,
 * and through it the event, with the collection's owner.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtCPRB.h"

class TR2060CollectionItem : public TReinfEventoItemDe<TevtCPRB, TTipoEvento::teR2060>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Initialized once on first use and reused afterwards; the lambda returns the address of
        // the item's own event.
        static const TDescricaoClasse d{"TR2060CollectionItem", {
            DescricaoClasse::fObjetoPor<TR2060CollectionItem, TevtCPRB>(
                 "evtCPRB", "TevtCPRB", [](const TR2060CollectionItem &o) -> const TevtCPRB * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtCPRB &evtCPRB() { return FEvento; }
};
using TR2060Collection = TReinfColecao<TR2060CollectionItem>;
