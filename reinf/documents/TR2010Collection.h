/*
 * Wraps TevtServTom as the teR2010 collection item; the item owns the event outright, and the
 * inherited constructor passes the owning component on to it.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtServTom.h"

class TR2010CollectionItem : public TReinfEventoItemDe<TevtServTom, TTipoEvento::teR2010>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // A function-local static, constructed on the first call and then returned by reference to
        // every caller.
        static const TDescricaoClasse d{"TR2010CollectionItem", {
            DescricaoClasse::fObjetoPor<TR2010CollectionItem, TevtServTom>(
                 "evtServTom", "TevtServTom", [](const TR2010CollectionItem &o) -> const TevtServTom * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtServTom &evtServTom() { return FEvento; }
};
using TR2010Collection = TReinfColecao<TR2010CollectionItem>;
