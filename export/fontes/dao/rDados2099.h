#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QString>

// The closing's declarations: which kinds of periodic event were sent for the period,
// and the first period without movement when none was.
struct rDados2099
{
    TtpSimNao snServTm = TtpSimNao::tpNao;
    TtpSimNao snServPr = TtpSimNao::tpNao;
    TtpSimNao snAssDespRec = TtpSimNao::tpNao;
    TtpSimNao snAssDespRep = TtpSimNao::tpNao;
    TtpSimNao snComProd = TtpSimNao::tpNao;
    TtpSimNao snCPRB = TtpSimNao::tpNao;
    TtpSimNao snPgtos = TtpSimNao::tpNao;
    QString cCompSemMovto; // "yyyy-mm" or empty
};
