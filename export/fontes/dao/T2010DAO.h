#pragma once

#include "export/fontes/dao/TServicosDAO.h"
#include "reinf/documents/TideEstabObra.h"

// Services an establishment took from one provider in a period (TabFiIs56), one
// invoice per row with its single service type.
class T2010DAO : public TServicosDAO
{
public:
    // The event's establishment group for the establishment, provider and period
    // "yyyymm": the establishment (CNPJ, no construction work), the provider (no
    // contributor on gross revenue), the totals and the invoices. Raises EFonteDados
    // when the read fails, ELinhaRecusada for an invoice whose service code is not
    // registered for the municipality.
    [[nodiscard]] TideEstabObra Obter(int estabelecimento, int prestador, const QString &competencia) const;
};
