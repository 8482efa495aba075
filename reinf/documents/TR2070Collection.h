#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtPgtosDivs.h"

class TR2070CollectionItem : public TReinfEventoItemDe<TevtPgtosDivs, TTipoEvento::teR2070>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtPgtosDivs &evtPgtosDivs() { return FEvento; }
};
using TR2070Collection = TReinfColecao<TR2070CollectionItem>;
