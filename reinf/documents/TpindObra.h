#pragma once

#include "reinf/documents/TabelaReinf.h"

// Whether the services were provided on a construction site, fully or in part.
enum class TpindObra { ioNaoeObraDeConstrucaoCivil, ioObradeConstrucaoCivilTotal, ioObradeConstrucaoCivilParcial };

template <> struct TTabelaReinf<TpindObra> {
    static constexpr const char *Nome = "TpindObra";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"ioNaoeObraDeConstrucaoCivil", "0"}, {"ioObradeConstrucaoCivilTotal", "1"},
        {"ioObradeConstrucaoCivilParcial", "2"}}};
};
