#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TpindNIF.h"

#include <QString>

// Tax identification abroad of a beneficiary.
class TinfoFiscal
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoFiscal", {
            DescricaoClasse::fEnumerado<&TinfoFiscal::indNIF>("indNIF")}};
        return d;
    }

    TpindNIF indNIF = TpindNIF::inComNIF;
    QString nifBenef;
    QString relFontePagad;
};
