/*
 * A supplementary company record held as plain public fields: numbers start at zero, TTextoAparado
 * fields start empty and are trimmed when assigned, and QDateTime fields start null. A TTabGrEmpr
 * holds one in its TABGREMP2 slot, which creates a default object and owns it.
 */
#pragma once

#include "erp/TTextoAparado.h"

#include <QDateTime>

// Supplementary company data (TabGrEmp2): contacts, tax classification, the
// company's certificate. Data only.
class TTabGrEmp2
{
public:
    // The destructor is virtual, so the unique_ptr inside a slot destroys an object of a derived
    // type whole through this type.
    virtual ~TTabGrEmp2() = default;

    int CODIG_EMP2 = 0;
    // The date fields stay null until set, so isNull tells a date that was never filled from a
    // real one.
    QDateTime DTNAS_EMP2;
    TTextoAparado CDATI_EMP2;
    int CDCRP_EMP2 = 0;
    TTextoAparado PISFO_EMP2;
    TTextoAparado REIRP_EMP2;
    TTextoAparado RECSL_EMP2;
    TTextoAparado RECOF_EMP2;
    TTextoAparado REIPI_EMP2;
    TTextoAparado REPIS_EMP2;
    TTextoAparado REPAT_EMP2;
    TTextoAparado RGANS_EMP2;
    TTextoAparado NCNES_EMP2;
    TTextoAparado NDDD2_EMP2;
    TTextoAparado NTEL2_EMP2;
    int DARFP_EMP2 = 0;
    int DESTI_EMP2 = 0;
    int DESRC_EMP2 = 0;
    int DESIN_EMP2 = 0;
    int PRAIS_EMP2 = 0;
    TTextoAparado CERTI_EMP2;
    int CONST_EMP2 = 0;
    int COOPE_EMP2 = 0;
    int CLTRI_EMP2 = 0;
    int REGIS_EMP2 = 0;
    TTextoAparado SIAFI_EMP2;
    TTextoAparado ISORG_EMP2;
    TTextoAparado ISCER_EMP2;
    QDateTime ISEMI_EMP2;
    QDateTime ISVCT_EMP2;
    TTextoAparado ISPRO_EMP2;
    QDateTime ISDPR_EMP2;
    QDateTime ISDDU_EMP2;
    int ISNDU_EMP2 = 0;
    TTextoAparado NOMEF_EMP2;
    TTextoAparado RGETT_EMP2;
    int MUNEF_EMP2 = 0;
    double VSUEF_EMP2 = 0;
    int SITPJ_EMP2 = 0;
    int SITPF_EMP2 = 0;
    TTextoAparado CPFCT_EMP2;
    TTextoAparado NOMCT_EMP2;
    TTextoAparado CELCT_EMP2;
    TTextoAparado EMACT_EMP2;
    TTextoAparado FIXCT_EMP2;
    int REGPT_EMP2 = 0;
    int CONAP_EMP2 = 0;
    TTextoAparado INTAP_EMP2;
    TTextoAparado PROAP_EMP2;
    int CONDF_EMP2 = 0;
    TTextoAparado PRODF_EMP2;
    int PATRO_EMP2 = 0;
    TTextoAparado RPPEF_EMP2;
    TTextoAparado CNPEF_EMP2;
    int PSUEF_EMP2 = 0;
    int MODCT_EMP2 = 0;
    TTextoAparado PFXCT_EMP2;
    TTextoAparado PASCT_EMP2;
    TTextoAparado ENTED_EMP2;
    int ACINT_EMP2 = 0;
};
