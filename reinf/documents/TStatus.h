#pragma once

#include "reinf/documents/TOcorrenciasCollection.h"

#include <QString>

// Status of a batch: its code, description and the batch-level occurrences.
class TStatus
{
public:
    int cdStatus = 0;
    QString descRetorno;
    TOcorrenciasCollection Ocorrencias;
};
