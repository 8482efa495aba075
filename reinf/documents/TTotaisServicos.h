#pragma once

#include "reinf/documents/TinfoProcRetAdCollection.h"
#include "reinf/documents/TinfoProcRetPrCollection.h"
#include "reinf/documents/TnfsCollection.h"

// What services taken (per provider) and services provided (per customer) share: the
// totals of the withholding, the invoices and the processes that suspend it.
class TTotaisServicos
{
public:
    TTotaisServicos() = default;
    virtual ~TTotaisServicos() = default;
    // Moved, never copied: the data sources fill the group apart and move it into its
    // event once the row is known to be sent.
    TTotaisServicos(TTotaisServicos &&) = default;
    TTotaisServicos &operator=(TTotaisServicos &&) = default;

    double vlrTotalBruto = 0.0;
    double vlrTotalBaseRet = 0.0;
    double vlrTotalRetPrinc = 0.0;
    double vlrTotalRetAdic = 0.0;
    double vlrTotalNRetPrinc = 0.0;
    double vlrTotalNRetAdic = 0.0;
    TnfsCollection nfs;
    TinfoProcRetPrCollection infoProcRetPr;
    TinfoProcRetAdCollection infoProcRetAd;
};
