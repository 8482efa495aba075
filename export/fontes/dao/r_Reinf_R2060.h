#pragma once

#include <QList>
#include <QString>

// One activity code of the contribution on gross revenue, with its optional adjustment
// (tpAjuste and codAjuste empty when there is none).
struct r_Reinf_tipoCod_R2060
{
    QString codAtivEcon;
    double vlrRecBrutaAtiv = 0.0;
    double vlrExcRecBruta = 0.0;
    double vlrAdicRecBruta = 0.0;
    double vlrBcCPRB = 0.0;
    double vlrCPRBapur = 0.0;
    QString tpAjuste;
    QString codAjuste;
    double vlrAjuste = 0.0;
};

struct r_Reinf_R2060
{
    QString tpInscEstab;
    QString nrInscEstab;
    double vlrRecBrutaTotal = 0.0;
    double vlrCPApurTotal = 0.0;
    double vlrCPRBSuspTotal = 0.0;
    QList<r_Reinf_tipoCod_R2060> tipoCod;
};
