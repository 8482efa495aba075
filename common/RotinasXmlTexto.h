#pragma once

#include <QString>

// Small readers of the tax authority's returns. Texts are searched as plain text, not
// parsed, and positions count from 1: callers rely on this exact behaviour (the first
// element found is the one of the row being written).

// What lies between the first ">" after "<tag" (found at or after `inicio`) and the first
// "</tag>" after it; empty when either is missing.
QString fValorTagXML(const QString &tag, const QString &texto, int inicio = 1);
// The value of an attribute of the first "<tag" start tag (single quotes count as double).
QString fValorAtributoXML(const QString &tag, const QString &atributo, const QString &texto);
// The tag inside the content of `ideStatus` when there is one, else in the whole text; trimmed.
QString fValorRetorno(const QString &retorno, const QString &tag);
QString fCdRetorno(const QString &retorno);
QString fDescRetorno(const QString &retorno);

// Removes the first `evento` element of a sent batch (under `loteEventos`) or of a batch
// return (under `retornoEventos`), so the next search finds the next row's event. When
// the document cannot be read or has neither node the user is told and the text comes
// back unchanged.
QString fRemovePrimeiraTagEventoNoXML(const QString &xml);

// The XML re-indented, one element per line; a text that is not XML comes back unchanged.
QString fFormatarXML(const QString &texto);
