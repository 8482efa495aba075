#pragma once

#include "export/staging/rExportacao.h"

class TCvxReinf;

// Data source of R-2098: one reopening per staged row, for the row's own period.
class TExportacaoTab2098
{
public:
    // Always true; a failed read raises EFonteDados.
    [[nodiscard]] bool fAddDadosTab2098(TCvxReinf &componente, const TArrExportacao &linhas) const;
};
