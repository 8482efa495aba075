#pragma once

#include "reinf/documents/TinfoEnder.h"
#include "reinf/documents/TinfoFiscal.h"

// A beneficiary living abroad.
class TinfoResidExt
{
public:
    TinfoEnder infoEnder;
    TinfoFiscal infoFiscal;
};
