#pragma once

#include <QString>

// The program's online help in the default browser. The site's address is a setting of
// the user ("Ajuda/Endereco"); a window adds the query that chooses its own page
// ("partial=True&sistema=10&menu=786"). An address missing or not http(s) is reported.
void pAbrirAjuda(const QString &consulta = QString());
