#pragma once

#include "reinf/documents/TpindNIF.h"

#include <QString>

// Tax identification abroad of a beneficiary.
class TinfoFiscal
{
public:
    TpindNIF indNIF = TpindNIF::inComNIF;
    QString nifBenef;
    QString relFontePagad;
};
