#pragma once

#include "export/fontes/dao/TServicosDAO.h"

// Services an establishment took from one provider in a period (TabFiIs56), one
// invoice per row with its single service type.
class T2010DAO : public TServicosDAO
{
public:
    // Fills `registro` (cleared first) for the establishment, provider and period
    // "yyyymm". Raises EFonteDados when the read fails.
    void Obter(int estabelecimento, int prestador, const QString &competencia, r_Reinf_R2010 &registro) const;
};
