#pragma once

#include "export/staging/rExportacao.h"

class TCvxReinf;

// Data source of R-2060: the contribution on gross revenue of the row's company for
// the row's period (perApur of the work period). A row is sent alone.
class TExportacaoTab2060
{
public:
    // Always true; a failed read raises EFonteDados.
    [[nodiscard]] bool fAddDadosTab2060(TCvxReinf &componente, const rExportacao &linha) const;
};
