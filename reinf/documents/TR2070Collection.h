/*
 * Adapts TevtPgtosDivs to the event collections: the item carries the event by value, builds it
 * with the owning component and reports teR2070 for it.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtPgtosDivs.h"

class TR2070CollectionItem : public TReinfEventoItemDe<TevtPgtosDivs, TTipoEvento::teR2070>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Describes one object field, evtPgtosDivs, which it reaches through the item's FEvento
        // member.
        static const TDescricaoClasse d{"TR2070CollectionItem", {
            DescricaoClasse::fObjetoPor<TR2070CollectionItem, TevtPgtosDivs>(
                 "evtPgtosDivs", "TevtPgtosDivs", [](const TR2070CollectionItem &o) -> const TevtPgtosDivs * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtPgtosDivs &evtPgtosDivs() { return FEvento; }
};
using TR2070Collection = TReinfColecao<TR2070CollectionItem>;
