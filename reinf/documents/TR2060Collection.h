#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtCPRB.h"

class TR2060CollectionItem : public TReinfEventoItemDe<TevtCPRB, TTipoEvento::teR2060>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtCPRB &evtCPRB() { return FEvento; }
};
using TR2060Collection = TReinfColecao<TR2060CollectionItem>;
