#pragma once

#include "erp/TTextoAparado.h"

#include <QString>

// A user of the system (TabReUser).
class TTabReUser
{
public:
    virtual ~TTabReUser() = default;

    // The name identifies the row and is kept exactly as given.
    QString DESCR_USER;
    // Scrambled password (fEmbaralhar).
    TTextoAparado SENHA_USER;
    int EMPRE_USER = 0;
    TTextoAparado COMPE_USER;
    int PAGTO_USER = 0;
    TTextoAparado PROCE_USER;
    TTextoAparado DADOS_USER;
    TTextoAparado EXCLU_USER;
    TTextoAparado IMPRE_USER;
    // "S" supervisor, "N" otherwise.
    TTextoAparado ACESS_USER;
    // "S" while the user is logged in.
    TTextoAparado LOGON_USER;
    TTextoAparado USCRM_USER;
    TTextoAparado SECRM_USER;
};
