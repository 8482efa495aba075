#pragma once

#include "reinf/documents/TIdeEvento1.h"
#include "reinf/documents/TInfoRecEv.h"
#include "reinf/documents/TideContrib.h"
#include "reinf/documents/TideStatus.h"
#include "reinf/documents/TinfoTotal.h"

#include <QString>

// The receipt of one event of a batch (R-5001).
class TEvtTotal
{
public:
    QString Id;
    TIdeEvento1 IdeEvento;
    TideContrib IdeContrib;
    TideStatus IdeStatus;
    TInfoRecEv InfoRecEv;
    TinfoTotal InfoTotal;
};
