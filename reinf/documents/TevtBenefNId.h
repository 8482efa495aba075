#pragma once

#include "reinf/documents/TevtRetencao.h"

// R-4040, payments to beneficiaries not identified: the natures (at most three) straight
// under the establishment, each payment with its description.
class TevtBenefNId : public TevtRetencao
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtBenefNId", {
            DescricaoClasse::fObjeto<&TevtBenefNId::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtBenefNId::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtBenefNId::ideEstab>("ideEstab"),
            DescricaoClasse::fLista("ideNat", "TidePgtoRetCollection")}};
        return d;
    }

    explicit TevtBenefNId(IReinfComponente &dono) : TevtRetencao(dono) {}

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR4040; }

protected:
    void GerarCorpoEstab() override;
};
