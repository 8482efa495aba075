#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include <QString>

// A validity: first and last month ("2018-05").
class TidePeriodo
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TidePeriodo", {}};
        return d;
    }

    QString IniValid;
    QString FimValid;
};
