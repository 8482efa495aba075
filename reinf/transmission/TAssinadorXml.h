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
//
// Why libxml2 (for the Canonical XML of the element and of SignedInfo) plus OpenSSL (for
// the digest and the RSA signature) and not xmlsec's signing: the signature is placed
// into the text as it came, byte for byte, so the document sent is exactly the one the
// user's program wrote (xmlsec would sign a parsed tree and serialise it again,
// re-encoding declaration, blanks and attribute quotes); and the signing call is a
// function handed in, so an A1 key in memory and a key that never leaves its token
// (PKCS#11) sign through the same path. xmlsec checks signatures in the local test
// service, where a parsed tree is what is wanted.
namespace TAssinadorXml {

using TFuncaoAssinatura = std::function<QByteArray(const QByteArray &dados)>;

[[nodiscard]] QString fAssinar(const QString &xml, const QString &docElement, const QString &idAttr, TSSLDgst dgst,
                 const QString &certificadoBase64, const TFuncaoAssinatura &assinar);

} // namespace TAssinadorXml
