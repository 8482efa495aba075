#pragma once

#include "export/fontes/rLinhaRecusada.h"
#include "export/staging/rExportacao.h"

class TCvxReinf;

// Data source of R-2010: one event of services taken per staged row (establishment
// Filia, provider Codig, invoices of the row's period; perApur of the work period).
class TExportacaoTab2010
{
public:
    // Always true; a failed read raises EFonteDados. A row without invoices, or with an
    // invoice whose service code is not registered, adds no event and goes to
    // `recusadas` (without it, it ends the batch: ELinhaRecusada).
    [[nodiscard]] bool fAddDadosTab2010(TCvxReinf &componente, const TArrExportacao &linhas,
                                       TLinhasRecusadas *recusadas = nullptr) const;
};
