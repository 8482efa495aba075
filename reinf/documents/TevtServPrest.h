#pragma once

#include "reinf/documents/TReinfEvento.h"

// R-2020: services provided with withholding.
// Only the identification groups so far; the event's own tree is still to be written.
class TevtServPrest : public TReinfEvento
{
public:
    explicit TevtServPrest(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2020; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
