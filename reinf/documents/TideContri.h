#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TInscricao.h"

// The contributor of an event.
class TideContri : public TInscricao
{
public:
    // Declares no field of its own: the registration's type and number are
    // TInscricao's, so the field validation does not walk them here.
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideContri", {}};
        return d;
    }
};
