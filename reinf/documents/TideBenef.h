#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TinfoResidExt.h"

#include <QString>

// The beneficiary of payments of several kinds.
class TideBenef
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideBenef", {
            DescricaoClasse::fEnumerado<&TideBenef::tpInscBenef>("tpInscBenef"),
            DescricaoClasse::fObjeto<&TideBenef::infoResidExt>("infoResidExt")}};
        return d;
    }

    QString codPgto;
    TtpInsc tpInscBenef = TtpInsc::tiCNPJ;
    QString nrInscBenef;
    QString nmRazaoBenef;
    TinfoResidExt infoResidExt;
};
