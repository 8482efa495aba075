#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TColecao.h"

#include <QString>

// A process that suspends part of the contribution of one activity.
class TinfoProcCollectionItem
{
public:
    TtpProc tpProc = TtpProc::tpAdministrativo;
    QString nrProc;
    QString codSusp;
    double vlrCPRBSusp = 0.0;
};

using TinfoProcCollection = TColecao<TinfoProcCollectionItem>;
