#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/ConversaoReinf.h"

#include <QString>

// Identification of an event: environment, emission process and the sending
// application's name and version.
class TIdeEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TIdeEvento", {
            DescricaoClasse::fEnumerado<&TIdeEvento::TpAmb>("TpAmb"),
            DescricaoClasse::fEnumerado<&TIdeEvento::ProcEmi>("ProcEmi")}};
        return d;
    }

    virtual ~TIdeEvento() = default;

    TtpAmb TpAmb = TtpAmb::taNenhum;
    TprocEmi ProcEmi = TprocEmi::peNenhum;
    QString VerProc;
};
