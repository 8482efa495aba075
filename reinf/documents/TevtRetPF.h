#pragma once

#include "reinf/documents/TevtRetencao.h"

// R-4010, payments to individuals: the beneficiary by CPF (or name), then the natures.
class TideBenefRetPF
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideBenefRetPF", {}};
        return d;
    }

    QString cpfBenef;
    // Only without the number: the layout takes the name instead of it.
    QString nmBenef;
};

class TevtRetPF : public TevtRetencao
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtRetPF", {
            DescricaoClasse::fObjeto<&TevtRetPF::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtRetPF::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtRetPF::ideEstab>("ideEstab"),
            DescricaoClasse::fObjeto<&TevtRetPF::ideBenef>("ideBenef"),
            DescricaoClasse::fLista("idePgto", "TidePgtoRetCollection")}};
        return d;
    }

    explicit TevtRetPF(IReinfComponente &dono) : TevtRetencao(dono) {}

    TideBenefRetPF ideBenef;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR4010; }

protected:
    void GerarCorpoEstab() override;
};
