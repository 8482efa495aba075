#pragma once

#include "export/staging/rExportacao.h"
#include "reinf/documents/TevtTabProcesso.h"

class TCvxReinf;

// Data source of R-1070: the processes of the ERP with their suspensions.
class TExportacaoTab1070
{
public:
    // Adds one event per row, in order. Database errors raise.
    [[nodiscard]] bool fAddDadosTab1070(TCvxReinf &componente, const TArrExportacao &linhas) const;

    // The ERP's codes as the layout's values; a code without a value gives a value
    // outside the enumeration, which the event writer refuses.
    [[nodiscard]] static TtpProc fTipoProcesso(int tipop);
    [[nodiscard]] static TindAutoria fAutoria(int autor);
    [[nodiscard]] static TindSusp fIndicativoSuspensao(int indic);
};
