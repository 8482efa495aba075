#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TinfoResidExt.h"

#include <QString>

// The beneficiary of payments of several kinds.
class TideBenef
{
public:
    QString codPgto;
    TtpInsc tpInscBenef = TtpInsc::tiCNPJ;
    QString nrInscBenef;
    QString nmRazaoBenef;
    TinfoResidExt infoResidExt;
};
