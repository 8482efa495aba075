#pragma once

#include "reinf/documents/TregOcorrsCollection.h"

#include <QString>

// Status of one processed event with its occurrences.
class TideStatus
{
public:
    QString cdRetorno;
    QString descRetorno;
    TregOcorrsCollection regOcorrs;
};
