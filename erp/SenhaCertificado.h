#pragma once

#include <QString>

// The certificate password as stored (protected, or in clear from before protection
// existed) → in clear. When it cannot be read back the user is told and the result is
// empty.
QString fSenhaEmClaro(const QString &valorGuardado);
