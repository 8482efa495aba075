/*
 * Holds the consolidated totals of a closed period: the receipt number of the base file,
 * indExistInfo, and one list for each kind of total (RTom, RPrest, RRecRepAD, RComl and RCPRB).
 */
#pragma once

#include "reinf/documents/TRCPRBCollection.h"
#include "reinf/documents/TRComlCollection.h"
#include "reinf/documents/TRPrestCollection.h"
#include "reinf/documents/TRRecRepADCollection.h"
#include "reinf/documents/TRTomCollection.h"
#include "reinf/documents/TindExistInfo.h"

#include <QString>

// Consolidated totals of a closed period.
class TInfoTotalContrib
{
public:
    QString nrRecArqBase;
    // This keeps eiComMovComInfo until a reader sets it.
    TindExistInfo indExistInfo = TindExistInfo::eiComMovComInfo;
    TRTomCollection RTom;
    TRPrestCollection RPrest;
    TRRecRepADCollection RRecRepAD;
    TRComlCollection RComl;
    TRCPRBCollection RCPRB;
};
