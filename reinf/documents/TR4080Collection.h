/*
 * Makes TevtRetRec storable in TR4080Collection: the item holds the event by value, builds it with
 * the owning component and reports teR4080.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtRetRec.h"

class TR4080CollectionItem : public TReinfEventoItemDe<TevtRetRec, TTipoEvento::teR4080>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Its one entry resolves evtRetRec through the item's FEvento; the description is created
        // once, on first use.
        static const TDescricaoClasse d{"TR4080CollectionItem", {
            DescricaoClasse::fObjetoPor<TR4080CollectionItem, TevtRetRec>(
                 "evtRetRec", "TevtRetRec", [](const TR4080CollectionItem &o) -> const TevtRetRec * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtRetRec &evtRetRec() { return FEvento; }
};
using TR4080Collection = TReinfColecao<TR4080CollectionItem>;
