#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TideEstab.h"

class TinfoCPRB
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoCPRB", {
            DescricaoClasse::fObjeto<&TinfoCPRB::ideEstab>("ideEstab")}};
        return d;
    }

    TideEstab ideEstab;
};
