#pragma once

#include "reinf/documents/TabelaReinf.h"

#include <array>

// What the Reinf component is doing: at rest, sending a batch, querying totals.
enum class TStatusReinf { stIdle, stEnvLoteEventos, stConsultaLote };

template <> struct TTabelaReinf<TStatusReinf> {
    static constexpr const char *Nome = "TStatusReinf";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"stIdle", "stIdle"}, {"stEnvLoteEventos", "stEnvLoteEventos"}, {"stConsultaLote", "stConsultaLote"}}};
};
