#pragma once

#include <QString>

// The companies that make up a company with its establishments: for an establishment,
// its own code; for a head office, the codes of its establishments (with its own code
// when incluirPropria is set), joined by ",". Empty for company 0.
// comoCondicao turns the result into an SQL condition to follow a company-code
// column: " In ( 1,2 ) " or " = 1" (an empty list gives the company itself, or 0).
// The text is built from integers read from the database only.
QString fEmpresasDoEstabelecimento(const QString &empresa, bool incluirPropria, bool comoCondicao);
