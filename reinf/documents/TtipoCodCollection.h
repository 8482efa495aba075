/*
 * Plain record per activity code that nests its revenue adjustments (tipoAjuste) and suspension
 * processes (infoProc) as collections; TideEstab holds these items in its tipoCod collection.
 */
#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TinfoProcCollection.h"
#include "reinf/documents/TtipoAjusteCollection.h"

#include <QString>

// Revenue, base and contribution of one economic-activity code.
class TtipoCodCollectionItem
{
public:
    QString codAtivEcon;
    double vlrRecBrutaAtiv = 0.0;
    double vlrExcRecBruta = 0.0;
    double vlrAdicRecBruta = 0.0;
    double vlrBcCPRB = 0.0;
    double vlrCPRBapur = 0.0;
    TtipoAjusteCollection tipoAjuste;
    TinfoProcCollection infoProc;
};

using TtipoCodCollection = TColecao<TtipoCodCollectionItem>;
