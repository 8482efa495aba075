#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TidePrestServ.h"
#include "reinf/documents/TpindObra.h"

#include <QString>

// The establishment (or site) that took the services.
class TideEstabObra
{
public:
    TtpInsc tpInscEstab = TtpInsc::tiCNPJ;
    QString nrInscEstab;
    TpindObra indObra = TpindObra::ioNaoeObraDeConstrucaoCivil;
    TidePrestServ idePrestServ;
};
