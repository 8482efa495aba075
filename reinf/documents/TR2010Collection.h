#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtServTom.h"

class TR2010CollectionItem : public TReinfEventoItemDe<TevtServTom, TTipoEvento::teR2010>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtServTom &evtServTom() { return FEvento; }
};
using TR2010Collection = TReinfColecao<TR2010CollectionItem>;
