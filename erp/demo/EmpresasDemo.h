#pragma once

class TContextoDemo;

// Head offices and their establishments (TabGrEmpr, TabGrEmp2, TabAdEmpr), the
// suppliers and clients of the two charts (TabGrForn) and the groups of companies
// (TabFiGruc, TabREgrui). Fills the context's list of companies.
class TEmpresasDemo
{
public:
    static void pGerar(TContextoDemo &contexto);
};
