#pragma once

class TGerador;
class TTotaisServicos;

// Writes the groups that services taken (R-2010) and services provided (R-2020) share,
// so both events write their invoices, service types and processes the same way.
class TGeradorServicos
{
public:
    // vlrTotalBruto .. vlrTotalNRetAdic.
    static void pGerarTotais(TGerador &gerador, const TTotaisServicos &totais);
    // The "nfs" groups with their service types, then "infoProcRetPr" and "infoProcRetAd",
    // each list warned once when it is longer than the layout allows.
    static void pGerarNotasEProcessos(TGerador &gerador, const TTotaisServicos &totais);
};
