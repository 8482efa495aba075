#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TtipoCodCollection.h"

#include <QString>

// The establishment with its gross revenue and contribution totals.
class TideEstab
{
public:
    TtpInsc tpInscEstab = TtpInsc::tiCNPJ;
    QString nrInscEstab;
    double vlrRecBrutaTotal = 0.0;
    double vlrCPApurTotal = 0.0;
    double vlrCPRBSuspTotal = 0.0;
    TtipoCodCollection tipoCod;
};
