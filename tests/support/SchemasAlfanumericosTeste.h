#pragma once

#include <QString>

// A schema folder for the tests of the alphanumeric CNPJ: the project's files at the top and,
// in the subfolder "2026-cnpj-alfanumerico", every 2.1.2 file and the asynchronous batch's
// with the inscription and Id
// patterns widened the way the official package of 23/09/2026 widens them (its R-4099 differs
// from the B file in exactly these patterns). Only the official R-4099 of that package could
// be had; the others are made here, for tests only.
namespace SchemasAlfanumericosTeste {

inline constexpr auto Pacote = "2026-cnpj-alfanumerico";

// Fills `destino` (created when missing); returns it with a trailing "/". Empty on failure.
QString fCriarPasta(const QString &destino);

// The text of a B schema with the patterns widened.
QString fAlargarPadroes(QString texto);

} // namespace SchemasAlfanumericosTeste
