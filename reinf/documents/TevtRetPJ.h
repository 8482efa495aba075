#pragma once

#include "reinf/documents/TevtRetencao.h"

// R-4020, payments to legal entities: the beneficiary by CNPJ (or name), then the natures
// with the income tax and the social contributions withheld.
class TideBenefRetPJ
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideBenefRetPJ", {}};
        return d;
    }

    QString cnpjBenef;
    // Only without the number: the layout takes the name instead of it.
    QString nmBenef;
    // "2" immune, "3" exempt; empty otherwise.
    QString isenImun;
};

class TevtRetPJ : public TevtRetencao
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtRetPJ", {
            DescricaoClasse::fObjeto<&TevtRetPJ::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtRetPJ::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtRetPJ::ideEstab>("ideEstab"),
            DescricaoClasse::fObjeto<&TevtRetPJ::ideBenef>("ideBenef"),
            DescricaoClasse::fLista("idePgto", "TidePgtoRetCollection")}};
        return d;
    }

    explicit TevtRetPJ(IReinfComponente &dono) : TevtRetencao(dono) {}

    TideBenefRetPJ ideBenef;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR4020; }

protected:
    void GerarCorpoEstab() override;
};
