#pragma once

#include "reinf/documents/TReinfEvento.h"

// R-2070: payments of several kinds; signed but not checked against a schema.
// Only the identification groups so far; the event's own tree is still to be written.
class TevtPgtosDivs : public TReinfEvento
{
public:
    explicit TevtPgtosDivs(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2070; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
    bool fValidarSchema() const override { return false; }
};
