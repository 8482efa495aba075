#pragma once

#include <QString>

// Check digits of a CNPJ (14 digits; ".", "/" and "-" skipped) and of a CPF
// (11 digits; "." and "-" skipped), modulus 11 as the tax authority publishes them.
// A text with another number of digits or another character is not valid.
[[nodiscard]] bool fCNPJValido(const QString &texto);
[[nodiscard]] bool fCPFValido(const QString &texto);
