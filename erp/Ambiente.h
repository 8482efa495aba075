#pragma once

#include <QString>

// The logged user's environment: "1" production, "2" restricted production, kept in
// IMPRE_USER of the user's row and read from the database on every call.

// "2" unless the user's row holds a non-blank number; then that number in decimal.
QString fAmbienteUsuario();
// The same of the named user.
QString fAmbienteUsuario(const QString &usuario);
// The caption of an environment number (a value that is not a number counts as 1);
// empty for numbers other than 1 and 2.
QString fDescricaoAmbiente(const QString &ambiente);
// The caption of the logged user's environment.
QString fDescricaoAmbiente();
// fAmbienteUsuario as an integer, back in decimal text.
QString fAmbienteNumero();
// Whether company lists keep only the companies obliged to the eSocial: parameter
// "AMBI"/"01" of company 0 (default "1" = yes), or always in environment "0".
[[nodiscard]] bool fSomenteObrigadas();
// Default start of validity of the table events: "2016-01", or "2018-01" in
// environment "0".
QString fIniValidPadrao();
