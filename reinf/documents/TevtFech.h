/*
 * Declares R-4099 and the table of its fechRet codes. The field list marks the three
 * identification groups as objects and fechRet as an enumerated field, so validation can check
 * that fechRet lies inside its two-row table.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TevtFechaEvPer.h"

// R-4099: closing (fechRet 0) or reopening (fechRet 1) of the withholdings family for a
// period, with the same responsible person as the closing of R-2099.
enum class TfechRet { frFechamento, frReabertura };
// The row order must match TfechRet's ordinals, since fCodigo picks a row by ordinal when
// GerarConteudo writes fechRet.
template <> struct TTabelaReinf<TfechRet> {
    static constexpr const char *Nome = "TfechRet";
    static constexpr std::array<TMembroTabela, 2> Membros{{{"frFechamento", "0"}, {"frReabertura", "1"}}};
};

class TevtFech : public TReinfEvento
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtFech", {
            DescricaoClasse::fObjeto<&TevtFech::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtFech::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtFech::ideRespInf>("ideRespInf"),
            DescricaoClasse::fEnumerado<&TevtFech::fechRet>("fechRet")}};
        return d;
    }

    explicit TevtFech(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    // Written only when both the name and the CPF are non-blank after trimming; otherwise the
    // whole group is left out.
    TideRespInf ideRespInf;
    // The default is a closing, so a reopening has to be set explicitly.
    TfechRet fechRet = TfechRet::frFechamento;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR4099; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;
};
