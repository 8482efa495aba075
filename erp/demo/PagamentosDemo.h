#pragma once

class TContextoDemo;

// Payments with tax withheld at source (TabFiPgto) and receipts on which the paying
// source withheld income tax (TabFiRrec), over periods of their own (the events of
// these records exist since 2023): services of companies with income tax and the
// social contributions (some as one aggregated amount), rents to individuals with
// income tax, dividends to individuals, payments to no one identified, payments
// decided by a court and receipts, some with the statuses the system leaves out
// ('3' to '6'). Every head office has one of each kind in the first period.
// Individuals are added to both charts of suppliers, after the companies.
class TPagamentosDemo
{
public:
    static void pGerar(TContextoDemo &contexto);
};
