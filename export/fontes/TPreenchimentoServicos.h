#pragma once

#include "export/fontes/dao/r_Reinf_Servicos.h"
#include "reinf/documents/TTotaisServicos.h"

// What the events of services taken and provided fill the same way: the three totals
// and the invoices with their service types.
class TPreenchimentoServicos
{
public:
    static void pTotaisENotas(TTotaisServicos &destino, const r_Reinf_Servicos &registro);
};
