#pragma once

#include "reinf/documents/TReinfEvento.h"

// R-9000: exclusion of an accepted event, named by its kind, receipt and period.

class TinfoExclusao
{
public:
    QString tpEvento;
    QString nrRecEvt;
    QString perApur;
};

class TevtExclusao : public TReinfEvento
{
public:
    explicit TevtExclusao(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento ideEvento;
    TideContri ideContri;
    TinfoExclusao infoExclusao;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR9000; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
