#pragma once

#include "reinf/documents/TTotaisServicos.h"
#include "reinf/documents/TpindCPRB.h"

#include <QString>

// The provider of services taken, with the totals of what was withheld from it.
class TidePrestServ : public TTotaisServicos
{
public:
    QString cnpjPrestador;
    TpindCPRB indCPRB = TpindCPRB::icNaoContribuintePrevidenciariaReceitaBruta;
};
