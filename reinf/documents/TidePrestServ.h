#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TTotaisServicos.h"
#include "reinf/documents/TpindCPRB.h"

#include <QString>

// The provider of services taken, with the totals of what was withheld from it.
class TidePrestServ : public TTotaisServicos
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TidePrestServ", {
            DescricaoClasse::fEnumerado<&TidePrestServ::indCPRB>("indCPRB")}};
        return d;
    }

    QString cnpjPrestador;
    TpindCPRB indCPRB = TpindCPRB::icNaoContribuintePrevidenciariaReceitaBruta;
};
