/*
 * Collection item for TevtReabreEvPer: each item owns its event, constructs it with the owning
 * component and answers teR2098, and TR2098Collection stores such items.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtReabreEvPer.h"

class TR2098CollectionItem : public TReinfEventoItemDe<TevtReabreEvPer, TTipoEvento::teR2098>
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Created on the first call under the C++11 rules for function-local statics, which make
        // that first construction thread-safe, and returned by reference after that; its one entry
        // points at FEvento.
        static const TDescricaoClasse d{"TR2098CollectionItem", {
            DescricaoClasse::fObjetoPor<TR2098CollectionItem, TevtReabreEvPer>(
                 "evtReabreEvPer", "TevtReabreEvPer", [](const TR2098CollectionItem &o) -> const TevtReabreEvPer * { return &o.FEvento; })}};
        return d;
    }

    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtReabreEvPer &evtReabreEvPer() { return FEvento; }
};
using TR2098Collection = TReinfColecao<TR2098CollectionItem>;
