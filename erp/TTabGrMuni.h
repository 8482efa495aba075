/*
 * A municipality record held as plain public fields and owned through a process's TABGRMUNI slot.
 * Its ISS field is a 64-bit integer.
 */
#pragma once

#include "erp/TTextoAparado.h"

#include <QtGlobal>

// A municipality (TabGrMuni). Data only.
class TTabGrMuni
{
public:
    virtual ~TTabGrMuni() = default;

    int CODIG_MUNI = 0;
    TTextoAparado DESCR_MUNI;
    TTextoAparado ESTAD_MUNI;
    TTextoAparado CDEST_MUNI;
    TTextoAparado CDFED_MUNI;
    TTextoAparado CDRAI_MUNI;
    qint64 PCISS_MUNI = 0;
    TTextoAparado MSERV_MUNI;
    TTextoAparado FORMA_MUNI;
    TTextoAparado CDTRI_MUNI;
};
