#pragma once

class TContextoDemo;

// What the demo companies already sent for the first period, in restricted
// production: their R-1000, the R-2010 and R-2020 of every establishment and
// counterpart with withholding in that period (one R-2010 later excluded) and the
// closing R-2099, all finalized with protocol and receipt. The other periods are
// left for the adding step.
//
// The second head office (by code) is a new client of the office: nothing of it was
// ever sent, so its first events (its R-1000 first) are still to go. The demo flow
// sends them. So are those of the third, whose CNPJ is alphanumeric.
class THistoricoDemo
{
public:
    static void pGerar(TContextoDemo &contexto);
    // Position of the new client among the head offices in code order.
    static constexpr int IndiceClienteNovo = 1;
    // Position of the head office with an alphanumeric CNPJ (a client registered since
    // July 2026, nothing of it sent either), among five or more head offices.
    static constexpr int IndiceClienteAlfanumerico = 2;
};
