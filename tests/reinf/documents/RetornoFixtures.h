#pragma once

#include <QString>

// Answers of the tax authority kept under tests/data/retornos, and the official
// schema check of a text (xmllint, no network).
namespace RetornoFixtures {

QString fLer(const QString &nome);
// Empty when the text validates against the schema file; otherwise xmllint's report.
QString fErrosSchema(const QString &texto, const QString &arquivoSchema);
QString fSchema(const QString &nome);

} // namespace RetornoFixtures
