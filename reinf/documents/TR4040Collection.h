/*
 * Collection item for the teR4040 event: it owns a TevtBenefNId constructed with the owning
 * component, reachable typed through evtBenefNId or untyped through Evento.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtBenefNId.h"

class TR4040CollectionItem : public TReinfEventoItemDe<TevtBenefNId, TTipoEvento::teR4040>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // A static description built on the first call; its single object entry maps evtBenefNId
        // to the item's FEvento.
        static const TDescricaoClasse d{"TR4040CollectionItem", {
            DescricaoClasse::fObjetoPor<TR4040CollectionItem, TevtBenefNId>(
                 "evtBenefNId", "TevtBenefNId", [](const TR4040CollectionItem &o) -> const TevtBenefNId * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtBenefNId &evtBenefNId() { return FEvento; }
};
using TR4040Collection = TReinfColecao<TR4040CollectionItem>;
