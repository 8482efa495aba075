/*
 * Makes TevtTabProcesso a collection item: each item owns one such event, built with the owning
 * component and typed teR1070, and TR1070Collection creates these items through Add.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtTabProcesso.h"

class TR1070CollectionItem : public TReinfEventoItemDe<TevtTabProcesso, TTipoEvento::teR1070>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Built once on the first call, then shared by every later call; its one object entry
        // reaches the event through the item's FEvento member.
        static const TDescricaoClasse d{"TR1070CollectionItem", {
            DescricaoClasse::fObjetoPor<TR1070CollectionItem, TevtTabProcesso>(
                 "evtTabProcesso", "TevtTabProcesso", [](const TR1070CollectionItem &o) -> const TevtTabProcesso * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtTabProcesso &evtTabProcesso() { return FEvento; }
};
using TR1070Collection = TReinfColecao<TR1070CollectionItem>;
