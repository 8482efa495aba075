#pragma once

#include <QString>

// Totals of the revenue of a sports show.
class TRRecEspetDesp
{
public:
    double vlrReceitaTotal = 0.0;
    double vlrCPApurTotal = 0.0;
    double vlrCPSuspTotal = 0.0;
    QString CRRecEspetDesp;
    double vlrCRRecEspetDesp = 0.0;
    double vlrCRRecEspetDespSusp = 0.0;
};
