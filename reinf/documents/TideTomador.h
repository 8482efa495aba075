#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TTotaisServicos.h"
#include "reinf/documents/TpindObra.h"

#include <QString>

// The customer of services provided, with the totals of what it withheld.
class TideTomador : public TTotaisServicos
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideTomador", {
            DescricaoClasse::fEnumerado<&TideTomador::tpInscTomador>("tpInscTomador"),
            DescricaoClasse::fEnumerado<&TideTomador::indObra>("indObra")}};
        return d;
    }

    TtpInsc tpInscTomador = TtpInsc::tiCNPJ;
    QString nrInscTomador;
    TpindObra indObra = TpindObra::ioNaoeObraDeConstrucaoCivil;
};
