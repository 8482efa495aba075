#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TideTomador.h"

#include <QString>

// The establishment that provided the services.
class TideEstabPrest
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideEstabPrest", {
            DescricaoClasse::fEnumerado<&TideEstabPrest::tpInscEstabPrest>("tpInscEstabPrest"),
            DescricaoClasse::fObjeto<&TideEstabPrest::ideTomador>("ideTomador")}};
        return d;
    }

    TtpInsc tpInscEstabPrest = TtpInsc::tiCNPJ;
    QString nrInscEstabPrest;
    TideTomador ideTomador;
};
