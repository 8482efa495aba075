#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TRPrest.h"

// Totals of services provided, one item per customer of the period.
class TRPrestCollectionItem : public TRPrest
{
};

using TRPrestCollection = TColecao<TRPrestCollectionItem>;
