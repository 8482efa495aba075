/*
 * Holds one TevtFech per item of TR4099Collection, constructed with the owning component and typed
 * teR4099 for code that works through the base item.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtFech.h"

class TR4099CollectionItem : public TReinfEventoItemDe<TevtFech, TTipoEvento::teR4099>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Constructed on the first call only; its entry hands field validation a pointer to the
        // item's own event.
        static const TDescricaoClasse d{"TR4099CollectionItem", {
            DescricaoClasse::fObjetoPor<TR4099CollectionItem, TevtFech>(
                 "evtFech", "TevtFech", [](const TR4099CollectionItem &o) -> const TevtFech * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtFech &evtFech() { return FEvento; }
};
using TR4099Collection = TReinfColecao<TR4099CollectionItem>;
