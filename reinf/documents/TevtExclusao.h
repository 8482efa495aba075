#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"

// R-9000: exclusion of an accepted event, named by its kind, receipt and period.

class TinfoExclusao
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoExclusao", {}};
        return d;
    }

    QString tpEvento;
    QString nrRecEvt;
    QString perApur;
};

class TevtExclusao : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtExclusao", {
            DescricaoClasse::fObjeto<&TevtExclusao::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtExclusao::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtExclusao::infoExclusao>("infoExclusao")}};
        return d;
    }

    explicit TevtExclusao(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento ideEvento;
    TideContri ideContri;
    TinfoExclusao infoExclusao;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR9000; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
