#pragma once

#include "erp/TTextoAparado.h"

#include <QDateTime>

// A suspension of a process (TabFpSusp). Data only.
class TTabFpSusp
{
public:
    virtual ~TTabFpSusp() = default;

    int EMPRE_SUSP = 0;
    TTextoAparado NPROC_SUSP;
    TTextoAparado CODIG_SUSP;
    int INDIC_SUSP = 0;
    QDateTime DATAS_SUSP;
    TTextoAparado DEPOS_SUSP;
};
