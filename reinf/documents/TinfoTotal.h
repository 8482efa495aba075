/*
 * Holds the totals of one processed event as plain members: nrRecArqBase plus one member per
 * totals group, three of them Collection types, with no logic of its own.
 */
#pragma once

#include "reinf/documents/TRCPRBCollection.h"
#include "reinf/documents/TRComlCollection.h"
#include "reinf/documents/TRPrest.h"
#include "reinf/documents/TRRecEspetDesp.h"
#include "reinf/documents/TRRecRepADCollection.h"
#include "reinf/documents/TRTom.h"

#include <QString>

// Totals of one processed event.
class TinfoTotal
{
public:
    QString nrRecArqBase;
    TRTom RTom;
    TRPrest RPrest;
    TRRecRepADCollection RRecRepAD;
    TRComlCollection RComl;
    TRCPRBCollection RCPRB;
    TRRecEspetDesp RRecEspetDesp;
};
