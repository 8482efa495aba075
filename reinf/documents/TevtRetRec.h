/*
 * Declares the R-4080 event and its paying-source group; the event adds ideFont to the withholding
 * members it inherits and writes it through GerarCorpoEstab.
 */
#pragma once

#include "reinf/documents/TevtRetencao.h"

// R-4080, income tax withheld on receipts: the paying source by CNPJ, then the natures with
// the receipts.
class TideFontRetRec
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        // Empty, because the source holds only a plain string, with no enumerated or object field
        // to declare.
        static const TDescricaoClasse d{"TideFontRetRec", {}};
        return d;
    }

    QString cnpjFont;
};

class TevtRetRec : public TevtRetencao
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        // The inherited idePgto collection is declared here under the name ideRend.
        static const TDescricaoClasse d{"TevtRetRec", {
            DescricaoClasse::fObjeto<&TevtRetRec::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtRetRec::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtRetRec::ideEstab>("ideEstab"),
            DescricaoClasse::fObjeto<&TevtRetRec::ideFont>("ideFont"),
            DescricaoClasse::fLista("ideRend", "TidePgtoRetCollection")}};
        return d;
    }

    explicit TevtRetRec(IReinfComponente &dono) : TevtRetencao(dono) {}

    TideFontRetRec ideFont;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR4080; }

protected:
    void GerarCorpoEstab() override;
};
