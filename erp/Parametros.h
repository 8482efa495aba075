#pragma once

#include <QString>

// Reading and writing the system's parameters (TabReParg). Company "0" holds the
// values that apply to every company.

// The value of (module, code, company); when it is blank and the company is greater
// than 0, the value of (module, code, 0), trimmed.
QString fObterParametro(const QString &modulo, const QString &codigo, const QString &empresa);

// Writes (module, code, company, value), updating the row or inserting it. On failure
// the user sees "Não foi possível alterar o registro" and the result is false.
[[nodiscard]] bool pGravarParametro(const QString &modulo, const QString &codigo, const QString &valor,
                      const QString &empresa);
