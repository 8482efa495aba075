#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TinfoServTom.h"

// R-2010: services that an establishment took from one provider, with the withholding
// on their invoices.
class TevtServTom : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtServTom", {
            DescricaoClasse::fObjeto<&TevtServTom::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtServTom::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtServTom::infoServTom>("infoServTom")}};
        return d;
    }

    explicit TevtServTom(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TinfoServTom infoServTom;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2010; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
