/*
 * A plain per-customer record of provided-service totals; the inscription type starts as CNPJ and
 * every amount starts at zero.
 */
#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QString>

// Totals of services provided to one customer.
class TRPrest
{
public:
    TtpInsc tpInscTomador = TtpInsc::tiCNPJ;
    QString nrInscTomador;
    double vlrTotalBaseRet = 0.0;
    double vlrTotalRetPrinc = 0.0;
    double vlrTotalRetAdic = 0.0;
    double vlrTotalNRetPrinc = 0.0;
    double vlrTotalNRetAdic = 0.0;
};
