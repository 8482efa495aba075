#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include <QString>

// Address abroad of a beneficiary.
class TinfoEnder
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoEnder", {}};
        return d;
    }

    QString paisResid;
    QString dscLograd;
    QString nrLograd;
    QString complem;
    QString bairro;
    QString cidade;
    QString codPostal;
};
