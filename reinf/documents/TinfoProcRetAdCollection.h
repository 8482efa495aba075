#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TColecao.h"

#include <QString>

// A process that suspends part of the additional withholding.
class TinfoProcRetAdCollectionItem
{
public:
    TtpProc tpProcRetAdic = TtpProc::tpAdministrativo;
    QString nrProcRetAdic;
    int codSuspAdic = 0;
    double valorAdic = 0.0;
};

using TinfoProcRetAdCollection = TColecao<TinfoProcRetAdCollectionItem>;
