#pragma once

#include <QString>

// What every data source writes the same way in its events (the event and
// contributor groups are filled by TPreenchimentoComum).
namespace RegrasFontesDados {

// The sequence written in the next event's identifier. Identifiers carry the second
// they were made in, so the sequence runs on over the batches of the process (1 to
// 99999, then again from 1): two sends in one second never repeat an identifier.
[[nodiscard]] int fProximoSequencial();

// The series an invoice is written with: a blank series becomes "0", as the layout
// asks for an invoice without series (the element itself is required).
[[nodiscard]] QString fSerieNota(const QString &serie);

} // namespace RegrasFontesDados
