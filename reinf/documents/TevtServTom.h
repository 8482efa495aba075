#pragma once

#include "reinf/documents/TReinfEvento.h"

// R-2010: services taken with withholding.
// Only the identification groups so far; the event's own tree is still to be written.
class TevtServTom : public TReinfEvento
{
public:
    explicit TevtServTom(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2010; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
