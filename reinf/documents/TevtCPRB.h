#pragma once

#include "reinf/documents/TReinfEvento.h"

// R-2060: contribution on gross revenue.
// Only the identification groups so far; the event's own tree is still to be written.
class TevtCPRB : public TReinfEvento
{
public:
    explicit TevtCPRB(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2060; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
