#pragma once

#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TideBenef.h"

// R-2070: payments of several kinds to one beneficiary; signed but not checked against
// a schema. The export engine fills its identification only.
class TevtPgtosDivs : public TReinfEvento
{
public:
    explicit TevtPgtosDivs(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TideBenef ideBenef;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2070; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
    bool fValidarSchema() const override { return false; }
};
