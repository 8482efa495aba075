#pragma once

#include "reinf/documents/TinfoCRTomCollection.h"

#include <QString>

// Totals of services taken from one provider.
class TRTom
{
public:
    QString cnpjPrestador;
    double vlrTotalBaseRet = 0.0;
    double vlrTotalRetPrinc = 0.0;
    double vlrTotalRetAdic = 0.0;
    double vlrTotalNRetPrinc = 0.0;
    double vlrTotalNRetAdic = 0.0;
    TinfoCRTomCollection infoCRTom;
};
