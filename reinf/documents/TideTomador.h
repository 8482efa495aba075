#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TTotaisServicos.h"
#include "reinf/documents/TpindObra.h"

#include <QString>

// The customer of services provided, with the totals of what it withheld.
class TideTomador : public TTotaisServicos
{
public:
    TtpInsc tpInscTomador = TtpInsc::tiCNPJ;
    QString nrInscTomador;
    TpindObra indObra = TpindObra::ioNaoeObraDeConstrucaoCivil;
};
