#pragma once

class TContextoDemo;

// Service invoices over the periods: taken from suppliers (TabFiIs56) and provided
// to clients (TabFiLiss with their items in TabFiSiss), most with the 11%
// social-security withholding, some without, some with the 3.5% rate, and some with
// the statuses the system leaves out ('3' to '6': cancelled and the like).
class TNotasDemo
{
public:
    static void pGerar(TContextoDemo &contexto);
};
