#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtTabProcesso.h"

class TR1070CollectionItem : public TReinfEventoItemDe<TevtTabProcesso, TTipoEvento::teR1070>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtTabProcesso &evtTabProcesso() { return FEvento; }
};
using TR1070Collection = TReinfColecao<TR1070CollectionItem>;
