#pragma once

#include "export/staging/rExportacao.h"
#include "reinf/documents/TevtInfoContri.h"

class TCvxReinf;

// Data source of R-1000: the contributor's registration from the company's record.
class TExportacaoTab1000
{
public:
    // Adds the event of the row to the component. Database errors raise.
    [[nodiscard]] bool fAddDadosTab1000(TCvxReinf &componente, const rExportacao &linha) const;

    // The ERP's codes as the layout's values; a code without a value gives a value
    // outside the enumeration, which the event writer refuses.
    [[nodiscard]] static TpClassTrib fClassTrib(int cltri);
    [[nodiscard]] static TindAcordoIsenMulta fAcordoIsenMulta(int acint);
    [[nodiscard]] static TindSitPJ fSitPJ(int sitpj);
};
