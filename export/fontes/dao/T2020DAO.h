#pragma once

#include "export/fontes/dao/TServicosDAO.h"

// Services an establishment provided to one client in a period (TabFiLiss with its
// items TabFiSiss). The withholding of each invoice is spread over its service types
// in proportion to the items' values; the rounding remainder goes to the type updated
// last, so an invoice's withholdings add up to what was withheld on it.
class T2020DAO : public TServicosDAO
{
public:
    // Fills `registro` (started afresh) for the establishment, client and period
    // "yyyymm". Raises EFonteDados when the read fails, ELinhaRecusada for
    // an invoice whose service code is not registered for the municipality.
    void Obter(int estabelecimento, int cliente, const QString &competencia, r_Reinf_R2020 &registro) const;
};
