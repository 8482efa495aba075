#pragma once

#include "reinf/documents/TReinfColecao.h"
#include "reinf/documents/TevtReabreEvPer.h"

class TR2098CollectionItem : public TReinfEventoItemDe<TevtReabreEvPer, TTipoEvento::teR2098>
{
public:
    using TReinfEventoItemDe::TReinfEventoItemDe;
    TevtReabreEvPer &evtReabreEvPer() { return FEvento; }
};
using TR2098Collection = TReinfColecao<TR2098CollectionItem>;
