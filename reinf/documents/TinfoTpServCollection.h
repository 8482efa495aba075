/*
 * Plain record of one service type on an invoice; every amount starts at 0.0, so an item added to
 * TinfoTpServCollection reads as all zero until filled.
 */
#pragma once

#include "reinf/documents/TColecao.h"

#include <QString>

// One service type of an invoice with its withholding.
class TinfoTpServCollectionItem
{
public:
    QString tpServico;
    double vlrBaseRet = 0.0;
    double vlrRetencao = 0.0;
    double vlrRetSub = 0.0;
    double vlrNRetPrinc = 0.0;
    double vlrServicos15 = 0.0;
    double vlrServicos20 = 0.0;
    double vlrServicos25 = 0.0;
    double vlrAdicional = 0.0;
    double vlrNRetAdic = 0.0;
};

using TinfoTpServCollection = TColecao<TinfoTpServCollectionItem>;
