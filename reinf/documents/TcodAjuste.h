/*
 * Gives each reason for an adjustment of the gross revenue base its XML code, which is its ordinal
 * plus one: caRegimeCaixa, ordinal 0, is written as "1" and caOutras, ordinal 10, as "11".
 */
#pragma once

#include "reinf/documents/TabelaReinf.h"

// Reason of an adjustment of the gross revenue base.
enum class TcodAjuste {
    caRegimeCaixa, caDifValRecPer, caAdiValDif, caExpDiretas, caTransInternacional,
    caVendasCanceladas, caIPI, caICMS, caReceBruta, caValAporte, caOutras
};

template <> struct TTabelaReinf<TcodAjuste> {
    static constexpr const char *Nome = "TcodAjuste";
    // The rows must stay in the enum's order, because fCodigo picks a row by the value's ordinal;
    // reordering either list would silently swap codes.
    static constexpr std::array<TMembroTabela, 11> Membros{{
        {"caRegimeCaixa", "1"}, {"caDifValRecPer", "2"}, {"caAdiValDif", "3"}, {"caExpDiretas", "4"},
        {"caTransInternacional", "5"}, {"caVendasCanceladas", "6"}, {"caIPI", "7"}, {"caICMS", "8"},
        {"caReceBruta", "9"}, {"caValAporte", "10"}, {"caOutras", "11"}}};
};
