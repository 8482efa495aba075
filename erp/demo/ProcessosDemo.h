#pragma once

class TContextoDemo;

// Administrative and judicial processes of the head offices and their
// establishments (TabFpProc) with their suspensions (TabFpSusp), and for some of
// them the eSocial process event the payroll module already had accepted
// (TabFp1070), which gives the Reinf process its start of validity.
class TProcessosDemo
{
public:
    static void pGerar(TContextoDemo &contexto);
};
