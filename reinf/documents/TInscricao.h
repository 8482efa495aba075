#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QString>

// A registration: its type and its number (digits).
class TInscricao
{
public:
    virtual ~TInscricao() = default;

    TtpInsc TpInsc = TtpInsc::tiCNPJ;
    QString NrInsc;
};
