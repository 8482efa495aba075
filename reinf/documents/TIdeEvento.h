#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QString>

// Identification of an event: environment, emission process and the sending
// application's name and version.
class TIdeEvento
{
public:
    virtual ~TIdeEvento() = default;

    TtpAmb TpAmb = TtpAmb::taNenhum;
    TprocEmi ProcEmi = TprocEmi::peNenhum;
    QString VerProc;
};
