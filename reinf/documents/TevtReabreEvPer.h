#pragma once

#include "reinf/documents/TReinfEvento.h"

// R-2098: reopening of a closed period.
class TevtReabreEvPer : public TReinfEvento
{
public:
    explicit TevtReabreEvPer(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2098; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
