#pragma once

#include <QString>

// What every data source writes the same way in its events (the event and
// contributor groups are filled by TPreenchimentoComum).
namespace RegrasFontesDados {

// The database generator the sequences of the identifiers are drawn from, shared by
// every process and machine on the database (created by the login's script).
inline constexpr const char *GeradorSequencial = "GEN_SEQUENCIAL_EVENTO";

// The sequence written in the next event's identifier. Identifiers carry the second
// they were made in and the contributor, so the sequence is drawn from the database's
// generator (1 to 99999, then again from 1): two sends in one second, by this process
// or by another on the same database, never repeat an identifier. Without the
// generator (a warning is shown once) the sequence runs on in the process.
[[nodiscard]] int fProximoSequencial();

// The series an invoice is written with: a blank series becomes "0", as the layout
// asks for an invoice without series (the element itself is required).
[[nodiscard]] QString fSerieNota(const QString &serie);

} // namespace RegrasFontesDados
