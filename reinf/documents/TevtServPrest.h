#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TinfoServPrest.h"

// R-2020: services that an establishment provided to one customer, with the withholding
// on their invoices.
class TevtServPrest : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtServPrest", {
            DescricaoClasse::fObjeto<&TevtServPrest::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtServPrest::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtServPrest::infoServPrest>("infoServPrest")}};
        return d;
    }

    explicit TevtServPrest(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TinfoServPrest infoServPrest;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2020; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
