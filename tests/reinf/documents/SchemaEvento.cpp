/*
 * Validates a generated event document against its official XSD through the shared xmllint check.
 * The schema file name is built from the schema kind's name and the layout version's text.
 */
#include "SchemaEvento.h"

#include "RetornoFixtures.h"

namespace SchemaEvento {

namespace {

// Only the signature's shape matters to the schema; nothing in it is verified.
const QString AssinaturaFicticia = QStringLiteral(
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
    "<Reference URI=\"\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><DigestValue>AAAA</DigestValue>"
    "</Reference></SignedInfo><SignatureValue>AAAA</SignatureValue>"
    "<KeyInfo><X509Data><X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></Signature>");

} // namespace

QString fErros(const QString &documento, TReinfSchema schema, TVersaoReinf versao)
{
    const QString fim = QStringLiteral("</Reinf>");
    // A document that does not end exactly in </Reinf>, even one with a trailing newline, is
    // reported instead of being signed in the wrong place.
    if (!documento.endsWith(fim))
        return QStringLiteral("documento sem </Reinf> no fim");
    // Cuts the closing tag, appends the signature, and puts the tag back, so the signature is the
    // last child of Reinf.
    const QString assinado = documento.left(documento.size() - fim.size()) + AssinaturaFicticia + fim;
    return RetornoFixtures::fErrosSchema(
        assinado, RetornoFixtures::fSchema(fNomeSchema(schema) + QStringLiteral("-v") + fVersaoReinfParaStr(versao)
                                           + QStringLiteral(".xsd")));
}

} // namespace SchemaEvento
