#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TidePrestServ.h"
#include "reinf/documents/TpindObra.h"

#include <QString>

// The establishment (or site) that took the services.
class TideEstabObra
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideEstabObra", {
            DescricaoClasse::fEnumerado<&TideEstabObra::tpInscEstab>("tpInscEstab"),
            DescricaoClasse::fEnumerado<&TideEstabObra::indObra>("indObra"),
            DescricaoClasse::fObjeto<&TideEstabObra::idePrestServ>("idePrestServ")}};
        return d;
    }

    TtpInsc tpInscEstab = TtpInsc::tiCNPJ;
    QString nrInscEstab;
    TpindObra indObra = TpindObra::ioNaoeObraDeConstrucaoCivil;
    TidePrestServ idePrestServ;
};
