/*
 * Binds TevtFechaEvPer to the collection template: the item holds one event built with the owner
 * and reports teR2099, and TR2099Collection adds items on request.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtFechaEvPer.h"

class TR2099CollectionItem : public TReinfEventoItemDe<TevtFechaEvPer, TTipoEvento::teR2099>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // A single described object field, evtFechaEvPer, read from the item's FEvento; the
        // description is built once and shared.
        static const TDescricaoClasse d{"TR2099CollectionItem", {
            DescricaoClasse::fObjetoPor<TR2099CollectionItem, TevtFechaEvPer>(
                 "evtFechaEvPer", "TevtFechaEvPer", [](const TR2099CollectionItem &o) -> const TevtFechaEvPer * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtFechaEvPer &evtFechaEvPer() { return FEvento; }
};
using TR2099Collection = TReinfColecao<TR2099CollectionItem>;
