/*
 * Wraps TevtRetPJ for TR4020Collection: each item owns the event, forwards the owning component to
 * the event's constructor and reports teR4020.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtRetPJ.h"

class TR4020CollectionItem : public TReinfEventoItemDe<TevtRetPJ, TTipoEvento::teR4020>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Built once; the lambda gives field validation the address of the event this item owns,
        // under the name evtRetPJ.
        static const TDescricaoClasse d{"TR4020CollectionItem", {
            DescricaoClasse::fObjetoPor<TR4020CollectionItem, TevtRetPJ>(
                 "evtRetPJ", "TevtRetPJ", [](const TR4020CollectionItem &o) -> const TevtRetPJ * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtRetPJ &evtRetPJ() { return FEvento; }
};
using TR4020Collection = TReinfColecao<TR4020CollectionItem>;
