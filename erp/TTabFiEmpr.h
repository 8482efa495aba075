#pragma once

#include "erp/TTextoAparado.h"

#include <QString>

// Fiscal company data of one period (TabFiEmpr). Data only.
class TTabFiEmpr
{
public:
    virtual ~TTabFiEmpr() = default;

    int CODIG_EMPR = 0;
    // The period is a key part ("yyyymm") and is kept exactly as given.
    QString COMPE_EMPR;
    TTextoAparado SIMPF_EMPR;
    TTextoAparado SIMPE_EMPR;
    TTextoAparado APICM_EMPR;
    TTextoAparado APIPI_EMPR;
    TTextoAparado APISS_EMPR;
    TTextoAparado APIRP_EMPR;
    double ESTIM_EMPR = 0;
    double PCIRP_EMPR = 0;
    double PCPIS_EMPR = 0;
    double PCCSO_EMPR = 0;
    double PCCOF_EMPR = 0;
    int LUCRO_EMPR = 0;
    TTextoAparado SIMPN_EMPR;
    TTextoAparado SIMNS_EMPR;
    double PEFPA_EMPR = 0;
    double PETER_EMPR = 0;
    double PESAT_EMPR = 0;
    TTextoAparado FATOR_EMPR;
    double ISSFX_EMPR = 0;
    int SIMPA_EMPR = 0;
    int PLANO_EMPR = 0;
    double PCPAT_EMPR = 0;
    // A fixed-point value of four decimals in the ERP.
    double PCFAP_EMPR = 0;
    double FFPAS_EMPR = 0;
    double FATUR_EMPR = 0;
    double FATDP_EMPR = 0;
    int RGPIS_EMPR = 0;
    int ESCRI_EMPR = 0;
    int ATIVA_EMPR = 0;
};
