#pragma once

#include "reinf/documents/TabelaReinf.h"

// Whether the provider pays the contribution on gross revenue.
enum class TpindCPRB { icNaoContribuintePrevidenciariaReceitaBruta, icContribuintePrevidenciaReceitaBruta };

template <> struct TTabelaReinf<TpindCPRB> {
    static constexpr const char *Nome = "TpindCPRB";
    static constexpr std::array<TMembroTabela, 2> Membros{{
        {"icNaoContribuintePrevidenciariaReceitaBruta", "0"}, {"icContribuintePrevidenciaReceitaBruta", "1"}}};
};
