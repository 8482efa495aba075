/*
 * Binds TevtInfoContri to the generic event item for teR1000, declares that item's single object
 * field for field validation, and names the collection of such items.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtInfoContri.h"

class TR1000CollectionItem : public TReinfEventoItemDe<TevtInfoContri, TTipoEvento::teR1000>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // The static is built on the first call only, and C++ makes that initialisation
        // thread-safe. The lambda hands validation the address of FEvento.
        static const TDescricaoClasse d{"TR1000CollectionItem", {
            DescricaoClasse::fObjetoPor<TR1000CollectionItem, TevtInfoContri>(
                 "evtInfoContri", "TevtInfoContri", [](const TR1000CollectionItem &o) -> const TevtInfoContri * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    // Gives mutable access to the same FEvento that the description points at.
    TevtInfoContri &evtInfoContri() { return FEvento; }
};
using TR1000Collection = TReinfColecao<TR1000CollectionItem>;
