#pragma once

#include "export/staging/rExportacao.h"

class TCvxReinf;

// Data source of R-2099: one closing per staged row, for the row's own period, with
// the company's contact as the person responsible and the kinds of periodic event
// sent for that period.
class TExportacaoTab2099
{
public:
    // Always true; a failed read raises EFonteDados.
    [[nodiscard]] bool fAddDadosTab2099(TCvxReinf &componente, const TArrExportacao &linhas) const;
};
