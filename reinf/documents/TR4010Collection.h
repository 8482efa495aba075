/*
 * Item type of TR4010Collection; it holds one TevtRetPF built with the owning component and
 * identifies it as teR4010 to code that sees only the base item.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtRetPF.h"

class TR4010CollectionItem : public TReinfEventoItemDe<TevtRetPF, TTipoEvento::teR4010>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Constructed at first use and reused; the getter of its one entry returns the address of
        // the item's FEvento.
        static const TDescricaoClasse d{"TR4010CollectionItem", {
            DescricaoClasse::fObjetoPor<TR4010CollectionItem, TevtRetPF>(
                 "evtRetPF", "TevtRetPF", [](const TR4010CollectionItem &o) -> const TevtRetPF * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtRetPF &evtRetPF() { return FEvento; }
};
using TR4010Collection = TReinfColecao<TR4010CollectionItem>;
