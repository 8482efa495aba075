#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtInfoContri.h"

class TR1000CollectionItem : public TReinfEventoItemDe<TevtInfoContri, TTipoEvento::teR1000>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtInfoContri &evtInfoContri() { return FEvento; }
};
using TR1000Collection = TReinfColecao<TR1000CollectionItem>;
