#pragma once

#include "reinf/documents/TIdeEvento1.h"
#include "reinf/documents/TInfoRecEv.h"
#include "reinf/documents/TInfoTotalContrib.h"
#include "reinf/documents/TideContrib.h"
#include "reinf/documents/TideStatus.h"

#include <QString>

// The consolidated totals of a period answered to a query (R-5011).
class TEvtTotalContrib
{
public:
    QString Id;
    TIdeEvento1 IdeEvento;
    TideContrib IdeContri;
    TideStatus IdeStatus;
    TInfoRecEv InfoRecEv;
    TInfoTotalContrib InfoTotalContrib;
};
