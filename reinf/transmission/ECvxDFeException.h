#pragma once

#include "reinf/documents/ECvxReinfException.h"

// Failure of the certificate, signing or HTTPS facade. The message is the Portuguese
// text the user sees; it never holds a password or PIN.
class ECvxDFeException : public ECvxReinfException
{
public:
    explicit ECvxDFeException(const QString &mensagem) : ECvxReinfException(mensagem) {}
};
