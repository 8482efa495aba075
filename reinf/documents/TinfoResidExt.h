#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TinfoEnder.h"
#include "reinf/documents/TinfoFiscal.h"

// A beneficiary living abroad.
class TinfoResidExt
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoResidExt", {
            DescricaoClasse::fObjeto<&TinfoResidExt::infoEnder>("infoEnder"),
            DescricaoClasse::fObjeto<&TinfoResidExt::infoFiscal>("infoFiscal")}};
        return d;
    }

    TinfoEnder infoEnder;
    TinfoFiscal infoFiscal;
};
