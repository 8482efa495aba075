/*
 * Item class of TR2020Collection: it holds one TevtServPrest built with the collection's owner and
 * answers teR2020 when asked for its event type.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtServPrest.h"

class TR2020CollectionItem : public TReinfEventoItemDe<TevtServPrest, TTipoEvento::teR2020>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Its one entry names the field evtServPrest and reads it through the item's FEvento, so
        // validation sees the event this item holds.
        static const TDescricaoClasse d{"TR2020CollectionItem", {
            DescricaoClasse::fObjetoPor<TR2020CollectionItem, TevtServPrest>(
                 "evtServPrest", "TevtServPrest", [](const TR2020CollectionItem &o) -> const TevtServPrest * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtServPrest &evtServPrest() { return FEvento; }
};
using TR2020Collection = TReinfColecao<TR2020CollectionItem>;
