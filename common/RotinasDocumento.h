#pragma once

#include <QString>

// Check digits of a CNPJ and of a CPF, modulus 11 as the tax authority publishes them.
// A CNPJ has 14 characters (".", "/" and "-" skipped): 12 of [0-9A-Z] — the alphanumeric
// CNPJ given to companies since July 2026, each character worth its ASCII code − 48 —
// and 2 numeric check digits; a numeric CNPJ is the case with no letter. A CPF has 11
// digits ("." and "-" skipped). Another length, a lowercase letter or any other
// character is not valid.
[[nodiscard]] bool fCNPJValido(const QString &texto);
[[nodiscard]] bool fCPFValido(const QString &texto);

// Why a text is not a valid CNPJ, in words for the user; empty when it is valid.
[[nodiscard]] QString fErroCNPJ(const QString &texto);

// The characters that make a CNPJ (or CPF) number — digits and capital letters — with
// the separators and anything else dropped: "12.ABC.345/01DE-35" → "12ABC34501DE35".
[[nodiscard]] QString fCaracteresInscricao(const QString &texto);

// Whether the text holds a capital letter among its characters (an alphanumeric CNPJ or root).
[[nodiscard]] bool fInscricaoAlfanumerica(const QString &texto);
