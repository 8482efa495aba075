#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TIdeEvento.h"

// Identification of a periodic event: rectification, receipt of the event rectified and
// the period ("2018-05").
class TIdeEvento2 : public TIdeEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TIdeEvento2", {
            DescricaoClasse::fEnumerado<&TIdeEvento2::indRetif>("indRetif")}};
        return d;
    }

    TIndRetificacao indRetif = TIndRetificacao::trOriginal;
    QString NrRecibo;
    QString perApur;
};
