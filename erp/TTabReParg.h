#pragma once

#include "erp/TTextoAparado.h"

// One parameter of the system (TabReParg): a value identified by module, code and
// company, where company 0 holds the value for every company.
class TTabReParg
{
public:
    virtual ~TTabReParg() = default;

    TTextoAparado MODUL_PARG;
    TTextoAparado CODIG_PARG;
    int EMPRE_PARG = 0;
    TTextoAparado VALOR_PARG;
};
