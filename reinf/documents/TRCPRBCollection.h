#pragma once

#include "reinf/documents/TColecao.h"

#include <QString>

// Totals of the contribution on gross revenue.
class TRCPRBCollectionItem
{
public:
    int codRec = 0;
    double vlrCPApurTotal = 0.0;
    double vlrCPRBSusp = 0.0;
    QString CRCPRB;
    double vlrCRCPRB = 0.0;
    double vlrCRCPRBSusp = 0.0;
};

using TRCPRBCollection = TColecao<TRCPRBCollectionItem>;
