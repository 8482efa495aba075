#pragma once

class TContextoDemo;

// The ERP's tables of reference: municipalities, municipal service codes with
// their Reinf type, the fiscal parameter of the service lookup, the version of the
// ERP database and the system's own parameters.
class TCadastrosDemo
{
public:
    static void pGerar(TContextoDemo &contexto);
};
