#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtFechaEvPer.h"

class TR2099CollectionItem : public TReinfEventoItemDe<TevtFechaEvPer, TTipoEvento::teR2099>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtFechaEvPer &evtFechaEvPer() { return FEvento; }
};
using TR2099Collection = TReinfColecao<TR2099CollectionItem>;
