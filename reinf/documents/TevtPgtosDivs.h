#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TideBenef.h"

// R-2070: payments of several kinds to one beneficiary; signed but not checked against
// a schema. The export engine fills its identification only.
class TevtPgtosDivs : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtPgtosDivs", {
            DescricaoClasse::fObjeto<&TevtPgtosDivs::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtPgtosDivs::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtPgtosDivs::ideBenef>("ideBenef")}};
        return d;
    }

    explicit TevtPgtosDivs(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TideBenef ideBenef;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2070; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
    [[nodiscard]] bool fValidarSchema() const override { return false; }
};
