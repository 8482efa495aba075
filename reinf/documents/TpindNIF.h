#pragma once

#include "reinf/documents/TabelaReinf.h"

// Whether a beneficiary abroad has a tax number there.
enum class TpindNIF { inComNIF, inDispensadoNIF, inPaisNaoExigeNIF };

template <> struct TTabelaReinf<TpindNIF> {
    static constexpr const char *Nome = "TpindNIF";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"inComNIF", "1"}, {"inDispensadoNIF", "2"}, {"inPaisNaoExigeNIF", "3"}}};
};
