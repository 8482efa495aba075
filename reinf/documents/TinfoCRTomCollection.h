#pragma once

#include "reinf/documents/TColecao.h"

#include <QString>

// Withholding by revenue code within the totals of services taken.
class TinfoCRTomCollectionItem
{
public:
    QString CRTom;
    double VlrCRTom = 0.0;
    double VlrCRTomSusp = 0.0;
};

using TinfoCRTomCollection = TColecao<TinfoCRTomCollectionItem>;
