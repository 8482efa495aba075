#pragma once

#include <QString>

// Turns on the forced (synchronous) writes of a database file that nobody has
// open, through the embedded engine. False with the engine's text on failure.
[[nodiscard]] bool fAtivarGravacaoSincrona(const QString &arquivo, QString *erro = nullptr);
