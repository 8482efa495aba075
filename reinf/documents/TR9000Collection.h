#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtExclusao.h"

class TR9000CollectionItem : public TReinfEventoItemDe<TevtExclusao, TTipoEvento::teR9000>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtExclusao &evtExclusao() { return FEvento; }
};
using TR9000Collection = TReinfColecao<TR9000CollectionItem>;
