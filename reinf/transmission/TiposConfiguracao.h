#pragma once

#include "reinf/documents/TabelaReinf.h"

#include <array>

// Enumerations of the component's settings, each with its code table.

// Environment of the services: production ("1") or restricted production ("2").
enum class TpcnTipoAmbiente { taProducao, taHomologacao };
// Emission mode shared by the fiscal-document components (the Reinf services never read it).
enum class TpcnTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };

template <> struct TTabelaReinf<TpcnTipoAmbiente> {
    static constexpr const char *Nome = "TpcnTipoAmbiente";
    static constexpr std::array<TMembroTabela, 2> Membros{{{"taProducao", "1"}, {"taHomologacao", "2"}}};
};
template <> struct TTabelaReinf<TpcnTipoEmissao> {
    static constexpr const char *Nome = "TpcnTipoEmissao";
    static constexpr std::array<TMembroTabela, 9> Membros{{
        {"teNormal", "1"}, {"teContingencia", "2"}, {"teSCAN", "3"}, {"teDPEC", "4"}, {"teFSDA", "5"},
        {"teSVCAN", "6"}, {"teSVCRS", "7"}, {"teSVCSP", "8"}, {"teOffLine", "9"}}};
};
