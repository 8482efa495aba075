#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TtipoCodCollection.h"

#include <QString>

// The establishment with its gross revenue and contribution totals.
class TideEstab
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideEstab", {
            DescricaoClasse::fEnumerado<&TideEstab::tpInscEstab>("tpInscEstab"),
            DescricaoClasse::fLista("tipoCod", "TtipoCodCollection")}};
        return d;
    }

    TtpInsc tpInscEstab = TtpInsc::tiCNPJ;
    QString nrInscEstab;
    double vlrRecBrutaTotal = 0.0;
    double vlrCPApurTotal = 0.0;
    double vlrCPRBSuspTotal = 0.0;
    TtipoCodCollection tipoCod;
};
