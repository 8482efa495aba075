#pragma once

#include <QString>

// Schema validation of documents with libxml2. Each schema file is compiled once per
// process (compiling costs far more than validating one event) and shared by every
// thread; each validation has its own context.
namespace TValidadorSchema {

// True when `xml` is valid against `arqSchema`; otherwise false with the last validator
// error ("number - text") or the failure text in `msgErro`. Raises ECvxDFeException
// when the schema file is not named or does not exist.
[[nodiscard]] bool fValidar(const QString &xml, const QString &arqSchema, QString &msgErro);
[[nodiscard]] bool fValidarUtf8(const QByteArray &xml, const QString &arqSchema, QString &msgErro);

// The compiled schema of the file (an opaque handle, the same for every call with the
// same file), or nullptr with the failure text in `msgErro`.
const void *fSchemaCompilado(const QString &arqSchema, QString &msgErro);

} // namespace TValidadorSchema
