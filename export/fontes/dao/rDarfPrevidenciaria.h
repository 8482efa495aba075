#pragma once

#include <QString>

// The contribution on gross revenue of a company for a period, as the ERP computes it
// for its payment guide. The periodic event uses Total, Fatuh, Contr, Basec, Aliqu,
// Valor and Ativi; the other fields belong to the ERP's own reports.
struct rDarfPrevidenciaria
{
    double Total = 0.0; // gross revenue R
    double Fatuh = 0.0; // revenue of the relieved activities D
    double Fatuf = 0.0;
    double Fatni = 0.0;
    double Contr = 0.0;
    double Credi = 0.0;
    double Basec = 0.0; // calculation base B
    double Aliqu = 0.0; // rate g, percent
    double Valor = 0.0; // contribution V
    QString Recei;
    double Fator = 0.0;
    double Pcinc = 0.0;
    double Pcnao = 0.0;
    int Avo13 = 0;
    QString Ini13;
    QString Fim13;
    QString Ativi; // activity code c
};
