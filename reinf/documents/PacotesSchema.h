#pragma once

#include <QString>

// The schema folder holds the files of a layout at its top ("evtTomadorServicos-v2_01_02.xsd")
// and may hold newer official packages of the same layout in subfolders named from their
// date ("2026-cnpj-alfanumerico/evtTomadorServicos-v2_01_02.xsd"): the tax authority
// republishes 2.1.2 without changing the namespace, so the newest package holding a
// document's schema is the one that checks it.

// The file that checks `nome` ("evtTomadorServicos-v2_01_02"): the newest package
// subfolder (greatest name) holding `nome`.xsd, else the file at the folder's top
// (which may not exist). `pasta` ends with a separator.
[[nodiscard]] QString fArquivoSchemaDoPacote(const QString &pasta, const QString &nome);

// Whether a schema file accepts alphanumeric inscriptions (the package of the alphanumeric
// CNPJ writes `[0-9A-Z]` where the earlier ones write `[0-9]`). False when it cannot be read.
[[nodiscard]] bool fSchemaAceitaCNPJAlfanumerico(const QString &arquivo);

// Whether an event document carries an alphanumeric CNPJ or root: in its Id or in any
// inscription (`nrInsc…`, `cnpj…`) element.
[[nodiscard]] bool fDocumentoComCNPJAlfanumerico(const QString &xml);

// Raises ECvxReinfException when the document carries an alphanumeric CNPJ and the schema
// chosen for it does not accept one: the message names the missing package. `documento`
// names the document for the user ("O evento R-2010", "O lote").
void pExigirPacoteCNPJAlfanumerico(const QString &xml, const QString &pasta, const QString &nome,
                                   const QString &documento);
