#pragma once

#include "erp/TObjetoPossuido.h"
#include "erp/TTabGrMuni.h"
#include "erp/TTextoAparado.h"

// A judicial or administrative process (TabFpProc) with the municipality of its
// court. Data only.
class TTabFpProc
{
public:
    virtual ~TTabFpProc() = default;

    int EMPRE_PROC = 0;
    TTextoAparado NUMER_PROC;
    int TIPOP_PROC = 0;
    int AUTOR_PROC = 0;
    int MATER_PROC = 0;
    TTextoAparado OBSER_PROC;
    int VARAP_PROC = 0;
    int MUNIC_PROC = 0;
    TObjetoPossuido<TTabGrMuni> TABGRMUNI;
};
