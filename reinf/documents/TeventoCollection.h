#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TEvtTotal.h"

#include <QString>

// One event of a batch return: its identifier, its receipt document as received and
// that document read.
class TeventoCollectionItem
{
public:
    QString Id;
    QString ArquivoReinf;
    TEvtTotal evtTotal;
};

using TeventoCollection = TColecao<TeventoCollectionItem>;
