#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TRTom.h"

// Totals of services taken, one item per provider of the period.
class TRTomCollectionItem : public TRTom
{
};

using TRTomCollection = TColecao<TRTomCollectionItem>;
