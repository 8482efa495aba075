#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TideEstabObra.h"

class TinfoServTom
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoServTom", {
            DescricaoClasse::fObjeto<&TinfoServTom::ideEstabObra>("ideEstabObra")}};
        return d;
    }

    TideEstabObra ideEstabObra;
};
