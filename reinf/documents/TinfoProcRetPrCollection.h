#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TColecao.h"

#include <QString>

// A process that suspends part of the main withholding.
class TinfoProcRetPrCollectionItem
{
public:
    TtpProc tpProcRetPrinc = TtpProc::tpAdministrativo;
    QString nrProcRetPrinc;
    int codSuspPrinc = 0;
    double valorPrinc = 0.0;
};

using TinfoProcRetPrCollection = TColecao<TinfoProcRetPrCollectionItem>;
