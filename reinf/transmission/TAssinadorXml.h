#pragma once

#include "reinf/transmission/TSSLTipos.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Enveloped XML signature of one document: a Signature element (XML Signature
// namespace as default namespace) added as the last child of `docElement`, one
// Reference to "#" + the first `IdAttr` value of the text (empty URI without one),
// enveloped-signature and Canonical XML 1.0 transforms, RSA over the canonical
// SignedInfo, the certificate in KeyInfo. No line breaks or blanks inside
// SignatureValue and KeyInfo. The rest of the text is kept as it came, declaration
// included. Raises ECvxDFeException.
namespace TAssinadorXml {

using TFuncaoAssinatura = std::function<QByteArray(const QByteArray &dados)>;

QString fAssinar(const QString &xml, const QString &docElement, const QString &idAttr, TSSLDgst dgst,
                 const QString &certificadoBase64, const TFuncaoAssinatura &assinar);

} // namespace TAssinadorXml
