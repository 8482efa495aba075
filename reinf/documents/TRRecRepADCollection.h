#pragma once

#include "reinf/documents/TColecao.h"

#include <QString>

// Totals of resources passed on to a sports association.
class TRRecRepADCollectionItem
{
public:
    QString cnpjAssocDesp;
    double vlrTotalRep = 0.0;
    double vlrTotalRet = 0.0;
    double vlrTotalNRet = 0.0;
    QString CRRecRepAD;
    double vlrCRRecRepAD = 0.0;
    double vlrCRRecRepADSusp = 0.0;
};

using TRRecRepADCollection = TColecao<TRRecRepADCollectionItem>;
