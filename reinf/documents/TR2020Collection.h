#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtServPrest.h"

class TR2020CollectionItem : public TReinfEventoItemDe<TevtServPrest, TTipoEvento::teR2020>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtServPrest &evtServPrest() { return FEvento; }
};
using TR2020Collection = TReinfColecao<TR2020CollectionItem>;
