#pragma once

#include "export/fontes/dao/TServicosDAO.h"

// Services an establishment took from one provider in a period (TabFiIs56), one
// invoice per row with its single service type.
class T2010DAO : public TServicosDAO
{
public:
    // Fills `registro` (started afresh) for the establishment, provider and period
    // "yyyymm". Raises EFonteDados when the read fails, ELinhaRecusada for
    // an invoice whose service code is not registered for the municipality.
    void Obter(int estabelecimento, int prestador, const QString &competencia, r_Reinf_R2010 &registro) const;
};
