#pragma once

#include "reinf/documents/TabelaReinf.h"

// Whether the consolidated totals of a period carry values.
enum class TindExistInfo { eiComMovComInfo, eiComMovSemInfo, eiSemMov };

template <>
struct TTabelaReinf<TindExistInfo>
{
    static constexpr const char *Nome = "TindExistInfo";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"eiComMovComInfo", "1"},
        {"eiComMovSemInfo", "2"},
        {"eiSemMov", "3"},
    }};
};
