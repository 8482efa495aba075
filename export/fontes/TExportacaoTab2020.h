#pragma once

#include "export/staging/rExportacao.h"

class TCvxReinf;

// Data source of R-2020: one event of services provided per staged row (establishment
// Filia, client Codig, invoices of the row's period; perApur of the work period).
class TExportacaoTab2020
{
public:
    // Always true; a failed read raises EFonteDados.
    [[nodiscard]] bool fAddDadosTab2020(TCvxReinf &componente, const TArrExportacao &linhas) const;
};
