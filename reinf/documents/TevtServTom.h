#pragma once

#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TinfoServTom.h"

// R-2010: services that an establishment took from one provider, with the withholding
// on their invoices.
class TevtServTom : public TReinfEvento
{
public:
    explicit TevtServTom(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TinfoServTom infoServTom;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2010; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
