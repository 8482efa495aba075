#pragma once

#include "reinf/documents/TColecao.h"

#include <QString>

// One occurrence recorded against an event.
class TregOcorrsCollectionItem
{
public:
    int tpOcorr = 0;
    QString localErroAviso;
    QString codResp;
    QString dscResp;
};

using TregOcorrsCollection = TColecao<TregOcorrsCollectionItem>;
