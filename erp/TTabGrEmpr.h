/*
 * A company record held as plain public fields, plus two owned sub-records. TABGREMP2 and
 * TABFIEMPR each start with a default-constructed object and free it when it is replaced or when
 * the company is destroyed. Those slots delete their copy operations, so a TTabGrEmpr cannot be
 * copied; pass it by reference or pointer.
 */
#pragma once

#include "erp/TObjetoPossuido.h"
#include "erp/TTabFiEmpr.h"
#include "erp/TTabGrEmp2.h"
#include "erp/TTextoAparado.h"

#include <QDateTime>

// A company of the ERP (TabGrEmpr) with its supplementary and fiscal data, which it
// owns. Data only: T1000DAO fills it.
class TTabGrEmpr
{
public:
    // The destructor is virtual, so an object of a derived company type held through this type is
    // destroyed whole.
    virtual ~TTabGrEmpr() = default;

    int CODIG_EMPR = 0;
    TTextoAparado RAZAO_EMPR;
    TTextoAparado TPEND_EMPR;
    TTextoAparado ENDER_EMPR;
    TTextoAparado NUMER_EMPR;
    TTextoAparado COMPL_EMPR;
    TTextoAparado BAIRR_EMPR;
    int MUNIC_EMPR = 0;
    TTextoAparado NOCEP_EMPR;
    TTextoAparado NODDD_EMPR;
    TTextoAparado NOTEL_EMPR;
    TTextoAparado NOCGC_EMPR;
    TTextoAparado NOCEI_EMPR;
    TTextoAparado NOIES_EMPR;
    TTextoAparado NOIMU_EMPR;
    TTextoAparado NMTIT_EMPR;
    TTextoAparado NOCPF_EMPR;
    TTextoAparado NONAT_EMPR;
    TTextoAparado CDATI_EMPR;
    TTextoAparado NMATI_EMPR;
    TTextoAparado EMAIL_EMPR;
    TTextoAparado SIMPL_EMPR;
    TTextoAparado CATEG_EMPR;
    // INIAT_EMPR and the other QDateTime fields stay null until filled.
    QDateTime INIAT_EMPR;
    // Set for the companies that closed.
    QDateTime FIMAT_EMPR;
    TTextoAparado LOCAL_EMPR;
    TTextoAparado NOMCC_EMPR;
    int SINDI_EMPR = 0;
    TTextoAparado CDFPA_EMPR;
    TTextoAparado CDTER_EMPR;
    TTextoAparado NOPRO_EMPR;
    TTextoAparado NOBFG_EMPR;
    TTextoAparado NOAFG_EMPR;
    TTextoAparado NOCFG_EMPR;
    int HORAR_EMPR = 0;
    TTextoAparado CDGPS_EMPR;
    TTextoAparado CDCAG_EMPR;
    TTextoAparado ALIME_EMPR;
    TTextoAparado DTBAS_EMPR;
    double PESAT_EMPR = 0;
    double PEFPA_EMPR = 0;
    double PEFIL_EMPR = 0;
    double PETER_EMPR = 0;
    double PE13O_EMPR = 0;
    double PEFER_EMPR = 0;
    double PEPRO_EMPR = 0;
    double PEAUT_EMPR = 0;
    double ARRED_EMPR = 0;
    double CAPIT_EMPR = 0;
    TTextoAparado LANCB_EMPR;
    TTextoAparado APUCB_EMPR;
    TTextoAparado FECCB_EMPR;
    TTextoAparado JTACO_EMPR;
    TTextoAparado REGCO_EMPR;
    QDateTime DTREG_EMPR;
    int RESPO_EMPR = 0;
    int PLANO_EMPR = 0;
    TTextoAparado LCCTB_EMPR;
    TTextoAparado NIVCC_EMPR;
    int CDLOC_EMPR = 0;
    TTextoAparado NORUR_EMPR;
    TTextoAparado OBSER_EMPR;
    // 0 for a head office.
    int ESTAB_EMPR = 0;
    // The head-office company of an establishment.
    int MATRI_EMPR = 0;
    // TABGREMP2->CODIG_EMP2 can be read right after construction, because each slot is filled by
    // its own default constructor.
    TObjetoPossuido<TTabGrEmp2> TABGREMP2;
    TObjetoPossuido<TTabFiEmpr> TABFIEMPR;
};
