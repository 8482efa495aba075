#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TideEstabPrest.h"

class TinfoServPrest
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoServPrest", {
            DescricaoClasse::fObjeto<&TinfoServPrest::ideEstabPrest>("ideEstabPrest")}};
        return d;
    }

    TideEstabPrest ideEstabPrest;
};
