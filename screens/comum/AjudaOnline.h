#pragma once

#include <QString>

// The program's online help in the default browser. Its address is `Ajuda/Endereco`
// of the settings file; a window asks for its own page with a query
// ("partial=True&sistema=10&menu=784"). Without an address, or with one that is not
// http(s), the user is told where to set it.
void pAbrirAjuda(const QString &consulta = QString());
