/*
 * A plain record of rural-production totals whose amounts all start at zero; TRComlCollection
 * keeps such records in a TColecao.
 */
#pragma once

#include "reinf/documents/TColecao.h"

#include <QString>

// Totals of the sale of rural production.
class TRComlCollectionItem
{
public:
    double vlrCPApur = 0.0;
    double vlrRatApur = 0.0;
    double vlrSenarApur = 0.0;
    double vlrCPSusp = 0.0;
    double vlrRatSusp = 0.0;
    double vlrSenarSusp = 0.0;
    QString CRComl;
    double vlrCRComl = 0.0;
    double vlrCRComlSusp = 0.0;
};

using TRComlCollection = TColecao<TRComlCollectionItem>;
