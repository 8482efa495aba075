#pragma once

#include <QString>

// Creates an empty database file with the embedded engine (no server): page size
// 8192, SQL dialect 3, default character set WIN1252, owner SYSDBA. The ERP tables
// are then made by the schema scripts (TEsquemaBanco).
class TCriadorBanco
{
public:
    // False when the file exists already or the engine refuses; the engine's text
    // goes to erro. Without synchronous writes the engine leaves flushing to the
    // system: much faster to fill, for test and throw-away databases.
    [[nodiscard]] static bool fCriarBanco(const QString &arquivo, QString *erro = nullptr,
                            bool gravacaoSincrona = true);
};
