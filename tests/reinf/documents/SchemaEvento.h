#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QString>

// The official schema check of an event document as the writer produced it. The event
// schemas require the enveloped signature, which is not what these tests are about, so a
// well-formed placeholder ds:Signature is put before "</Reinf>" first; the real signature
// is checked by the tests of the signing layer.
namespace SchemaEvento {

// Empty when the document validates against resources/schemas/<schema>-v<version>.xsd;
// otherwise the validator's report.
QString fErros(const QString &documento, TReinfSchema schema, TVersaoReinf versao);

} // namespace SchemaEvento
