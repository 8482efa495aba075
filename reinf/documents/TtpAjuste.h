#pragma once

#include "reinf/documents/TabelaReinf.h"

// Direction of an adjustment of the gross revenue base.
enum class TtpAjuste { taReducao, taAcrescimo };

template <> struct TTabelaReinf<TtpAjuste> {
    static constexpr const char *Nome = "TtpAjuste";
    static constexpr std::array<TMembroTabela, 2> Membros{{{"taReducao", "0"}, {"taAcrescimo", "1"}}};
};
