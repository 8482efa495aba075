#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"

// R-2098: reopening of a closed period.
class TevtReabreEvPer : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtReabreEvPer", {
            DescricaoClasse::fObjeto<&TevtReabreEvPer::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtReabreEvPer::ideContri>("ideContri")}};
        return d;
    }

    explicit TevtReabreEvPer(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2098; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
