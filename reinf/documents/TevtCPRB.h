#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TinfoCPRB.h"

// R-2060: the contribution on gross revenue of one establishment, per activity code.
class TevtCPRB : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtCPRB", {
            DescricaoClasse::fObjeto<&TevtCPRB::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtCPRB::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtCPRB::infoCPRB>("infoCPRB")}};
        return d;
    }

    explicit TevtCPRB(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TinfoCPRB infoCPRB;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2060; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;

private:
    void GerarTipoCod(const TtipoCodCollectionItem &tipoCod);
};
