#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TideTomador.h"

#include <QString>

// The establishment that provided the services.
class TideEstabPrest
{
public:
    TtpInsc tpInscEstabPrest = TtpInsc::tiCNPJ;
    QString nrInscEstabPrest;
    TideTomador ideTomador;
};
