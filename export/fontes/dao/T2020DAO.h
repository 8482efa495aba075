#pragma once

#include "export/fontes/dao/TServicosDAO.h"
#include "reinf/documents/TideEstabPrest.h"

// Services an establishment provided to one client in a period (TabFiLiss with its
// items TabFiSiss). The withholding of each invoice is spread over its service types
// in proportion to the items' values; the rounding remainder goes to the type updated
// last, so an invoice's withholdings add up to what was withheld on it.
class T2020DAO : public TServicosDAO
{
public:
    // The event's establishment group for the establishment, client and period
    // "yyyymm": the establishment and the client (both CNPJ), the totals and the
    // invoices. Raises EFonteDados when the read fails, ELinhaRecusada for an invoice
    // whose service code is not registered for the municipality.
    [[nodiscard]] TideEstabPrest Obter(int estabelecimento, int cliente, const QString &competencia) const;
};
