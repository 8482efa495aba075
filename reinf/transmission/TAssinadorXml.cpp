/*
 * Signs an XML text by inserting a Signature template before the closing tag of the document
 * element and parsing the result with libxml2. One walk over the tree then finds the referenced
 * element and the template. The referenced subtree, without the Signature, is canonicalised
 * straight into an OpenSSL digest, which is written into DigestValue. SignedInfo is then
 * canonicalised in place and handed to the caller's signing function. The returned text is the
 * unparsed text on each side of the insertion point with the filled Signature between, so the tree
 * only feeds the digest and the signed bytes.
 */
#include "reinf/transmission/TAssinadorXml.h"

#include "common/EntidadesXml.h"

#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TLibXml.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <openssl/evp.h>

#include <memory>

namespace TAssinadorXml {

namespace {

const xmlChar *fX(const char *texto)
{
    return reinterpret_cast<const xmlChar *>(texto);
}

const char *const NsDSig = "http://www.w3.org/2000/09/xmldsig#";

struct TAlgoritmos
{
    const char *assinatura;
    const char *digest;
    const EVP_MD *md;
};

// Maps the digest choice to the SignatureMethod URI, the DigestMethod URI and the OpenSSL digest.
// Any value other than SHA-256 or SHA-512 gives SHA-1.
TAlgoritmos fAlgoritmos(TSSLDgst dgst)
{
    switch (dgst) {
    case TSSLDgst::dgstSHA256:
        return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256",
                EVP_sha256()};
    case TSSLDgst::dgstSHA512:
        return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512",
                EVP_sha512()};
    default:
        return {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1", EVP_sha1()};
    }
}

// The Signature element as text; with empty values it is the template the digest and
// the signature are computed in.
QString fTextoAssinatura(const TAlgoritmos &alg, const QString &uri, const QString &digest,
                         const QString &valorAssinatura, const QString &certificado)
{
    const QString c14n = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    // The template and the final element come from this same text. So the SignedInfo signed in the
    // tree, once canonicalised, matches the one written out. Values are inserted as given; the URI
    // comes straight from the attribute text.
    return QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                          "<CanonicalizationMethod Algorithm=\"")
           + c14n + QStringLiteral("\"/><SignatureMethod Algorithm=\"") + QLatin1String(alg.assinatura)
           + QStringLiteral("\"/><Reference URI=\"") + uri
           + QStringLiteral("\"><Transforms>"
                            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                            "<Transform Algorithm=\"")
           + c14n + QStringLiteral("\"/></Transforms><DigestMethod Algorithm=\"") + QLatin1String(alg.digest)
           + QStringLiteral("\"/><DigestValue>") + digest
           + QStringLiteral("</DigestValue></Reference></SignedInfo><SignatureValue>") + valorAssinatura
           + QStringLiteral("</SignatureValue><KeyInfo><X509Data><X509Certificate>") + certificado
           + QStringLiteral("</X509Certificate></X509Data></KeyInfo></Signature>");
}

// Compares only the element's local name, whatever its namespace or prefix.
bool fNomeLocal(const xmlNode *no, const QByteArray &nome)
{
    return no->type == XML_ELEMENT_NODE && nome == reinterpret_cast<const char *>(no->name);
}

// A signature element must be in the XML Signature namespace, under any prefix or as default
// namespace.
bool fEhDSig(const xmlNode *no, const char *nome)
{
    return no->type == XML_ELEMENT_NODE && no->ns && xmlStrEqual(no->ns->href, fX(NsDSig))
           && xmlStrEqual(no->name, fX(nome));
}

xmlNode *fFilhoDSig(xmlNode *pai, const char *nome)
{
    for (xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (fEhDSig(n, nome))
            return n;
    return nullptr;
}

// True when no element sibling follows; text, comments and other non-element nodes after it do not
// count.
bool fUltimoElemento(const xmlNode *no)
{
    for (const xmlNode *n = no->next; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return false;
    return true;
}

// What one walk over the tree finds: the element referenced by the identifier and the
// Signature template (the last one that is the last element of a `docElement`).
struct TBusca
{
    QByteArray docElement;
    QByteArray idAttr;
    QByteArray idValor;
    xmlNode *referenciado = nullptr;
    xmlNode *assinatura = nullptr;
};

// Pre-order walk without recursion. It does not descend into Signature elements, so an id inside a
// Signature is never taken as the referenced element. The signature field is overwritten by each
// later match, so the last qualifying Signature in document order is kept.
void pBuscar(xmlNode *raiz, TBusca &b)
{
    xmlNode *n = raiz;
    while (n) {
        if (n->type == XML_ELEMENT_NODE) {
            // Once an element matches, later ones are not checked: the first element in document
            // order with the value wins. Only an attribute without a namespace matches.
            if (!b.idValor.isEmpty() && !b.referenciado) {
                xmlChar *valor = xmlGetNoNsProp(n, fX(b.idAttr.constData()));
                if (valor && b.idValor == reinterpret_cast<const char *>(valor))
                    b.referenciado = n;
                xmlFree(valor);
            }
            if (fEhDSig(n, "Signature") && n->parent && n->parent->type == XML_ELEMENT_NODE
                && (b.docElement.isEmpty() || fNomeLocal(n->parent, b.docElement)) && fUltimoElemento(n))
                b.assinatura = n;
            if (n->children && !fEhDSig(n, "Signature")) {
                n = n->children;
                continue;
            }
        }
        // Climbs until a node with a following sibling. Reaching raiz ends the walk, so raiz's own
        // siblings are never visited.
        while (n && !n->next && n != raiz)
            n = n->parent;
        if (!n || n == raiz)
            break;
        n = n->next;
    }
}

// The node set of a canonicalisation: the subtree of `apice` without the subtree of
// `excluido` (the Signature, removed by the enveloped-signature transform).
struct TConjunto
{
    const xmlNode *apice;
    const xmlNode *excluido;
};

// libxml2's C14N calls this for each node; attributes and namespace declarations are judged by
// their parent element. Walking upwards, a node is visible when apice is met before excluido. With
// a null apice, every node outside excluido is visible, which is the whole document for an empty
// URI.
int fVisivel(void *dados, xmlNodePtr no, xmlNodePtr pai)
{
    const auto *c = static_cast<const TConjunto *>(dados);
    const xmlNode *n = (no->type == XML_NAMESPACE_DECL || no->type == XML_ATTRIBUTE_NODE) ? pai : no;
    for (; n; n = n->parent) {
        if (n == c->excluido)
            return 0;
        if (n == c->apice)
            return 1;
    }
    return c->apice == nullptr ? 1 : 0;
}

struct TSaida
{
    EVP_MD_CTX *md = nullptr;
    QByteArray *texto = nullptr;
    bool falhou = false;
};

// Feeds each chunk to the digest, the text, or both. It always reports every byte as written and
// records a digest failure in falhou, which fCanonizar checks after closing.
int fEscrever(void *contexto, const char *buffer, int len)
{
    auto *s = static_cast<TSaida *>(contexto);
    if (s->md && EVP_DigestUpdate(s->md, buffer, size_t(len)) != 1)
        s->falhou = true;
    if (s->texto)
        s->texto->append(buffer, len);
    return len;
}

// Nothing to release: the digest context and the text belong to the caller.
int fFechar(void *)
{
    return 0;
}

// Canonical XML 1.0 without comments of the node set, streamed to `saida`.
bool fCanonizar(xmlDoc *doc, const TConjunto &conjunto, TSaida &saida)
{
    // No encoder is attached, so the canonical UTF-8 bytes reach fEscrever unchanged.
    xmlOutputBuffer *buffer = xmlOutputBufferCreateIO(fEscrever, fFechar, &saida, nullptr);
    if (!buffer)
        return false;
    const int r = xmlC14NExecute(doc, fVisivel, const_cast<TConjunto *>(&conjunto), XML_C14N_1_0, nullptr, 0,
                                 buffer);
    // Closing flushes the last buffered bytes through fEscrever, so falhou is only final
    // afterwards. The buffer is closed even when the execution failed.
    const int fechado = xmlOutputBufferClose(buffer);
    return r >= 0 && fechado >= 0 && !saida.falhou;
}

[[noreturn]] void pFalhar(const QString &mensagem)
{
    throw ECvxDFeException(mensagem);
}

} // namespace

QString fAssinar(const QString &xml, const QString &docElement, const QString &idAttr, TSSLDgst dgst,
                 const QString &certificadoBase64, const TFuncaoAssinatura &assinar)
{
    pIniciarLibXml();
    const TAlgoritmos alg = fAlgoritmos(dgst);
    // Without an attribute name, "id" is searched.
    const QString atributo = idAttr.isEmpty() ? QStringLiteral("id") : idAttr;

    // The reference is taken from the text: the first `id="..."`.
    QString idValor;
    // A plain text search: the first "id=", then the next double quote after it and the one after
    // that. For example, `<evt id="ID1">` gives idValor "ID1" and URI "#ID1".
    const qsizetype posId = xml.indexOf(atributo + QLatin1Char('='));
    if (posId >= 0) {
        const qsizetype abre = xml.indexOf(QLatin1Char('"'), posId + atributo.size() + 1);
        if (abre < 0)
            pFalhar(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
        const qsizetype fecha = xml.indexOf(QLatin1Char('"'), abre + 1);
        if (fecha < 0)
            pFalhar(QStringLiteral("Não encontrei inicio do URI: aspas final"));
        idValor = xml.mid(abre + 1, fecha - abre - 1);
    }
    // No attribute at all gives an empty URI (the whole document). An attribute with an empty
    // value gives "#".
    const QString uri = idValor.isEmpty() && posId < 0 ? QString() : QLatin1Char('#') + idValor;

    // The Signature goes right before the closing tag of the document element.
    QString fechamento;
    qsizetype posFechamento = -1;
    // With docElement, the last "</docElement>" in the text is used. Without it, the last "</" of
    // the text is used, and its tag up to ">" becomes the closing text used in messages.
    if (!docElement.isEmpty()) {
        fechamento = QStringLiteral("</") + docElement + QLatin1Char('>');
        posFechamento = xml.lastIndexOf(fechamento);
    } else {
        posFechamento = xml.lastIndexOf(QLatin1String("</"));
        if (posFechamento >= 0)
            fechamento = xml.mid(posFechamento, xml.indexOf(QLatin1Char('>'), posFechamento) - posFechamento + 1);
    }
    if (posFechamento < 0)
        pFalhar(QStringLiteral("Não encontrei final do elemento: ") + fechamento);

    const QString antes = xml.left(posFechamento);
    const QString depois = xml.mid(posFechamento);
    // The template sits exactly where the final Signature will go. So the tree canonicalised below
    // has the same namespaces in scope and the same surroundings as the returned text.
    const QByteArray modelo = (antes + fTextoAssinatura(alg, uri, QString(), QString(), QString()) + depois).toUtf8();

    // The text is UTF-8 whatever its declaration says; nothing is fetched, no entity expanded.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(modelo.constData(), int(modelo.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc || !xmlDocGetRootElement(doc.get()))
        pFalhar(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));

    TBusca busca;
    busca.docElement = docElement.toUtf8();
    busca.idAttr = atributo.toUtf8();
    // An attribute in the text may hold entities that the parsed tree holds decoded, so the value
    // is decoded before it is compared with the tree.
    busca.idValor = EntidadesXml::fDecodificarAtributo(idValor).toUtf8();
    pBuscar(xmlDocGetRootElement(doc.get()), busca);
    // Raised when no Signature ended up as the last element of a docElement element, e.g. when the
    // closing tag found in the text was not that element's.
    if (!busca.assinatura)
        pFalhar(QStringLiteral("Não encontrei final do elemento: ") + fechamento);
    // With a URI, the value must sit on a parsed element. Without one, referenciado stays null and
    // the whole document is digested.
    if (!uri.isEmpty() && !busca.referenciado)
        pFalhar(QStringLiteral("Não encontrei o elemento com ") + atributo + QStringLiteral("=\"") + idValor
                + QStringLiteral("\""));
    xmlNode *signedInfo = fFilhoDSig(busca.assinatura, "SignedInfo");
    xmlNode *digestValue = fFilhoDSig(fFilhoDSig(signedInfo, "Reference"), "DigestValue");
    if (!signedInfo || !digestValue)
        pFalhar(QStringLiteral("Erro ao montar a assinatura do XML"));

    // Digest of the referenced element (or of the whole document without the Signature).
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!md || EVP_DigestInit_ex(md.get(), alg.md, nullptr) != 1)
        pFalhar(QStringLiteral("Erro ao calcular o resumo do XML"));
    TSaida saidaDigest;
    saidaDigest.md = md.get();
    // The node set is the referenced subtree (or the whole document when it is null) without the
    // Signature, which is what the enveloped-signature transform describes.
    const TConjunto referencia{busca.referenciado, busca.assinatura};
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanhoResumo = 0;
    if (!fCanonizar(doc.get(), referencia, saidaDigest) || EVP_DigestFinal_ex(md.get(), resumo, &tamanhoResumo) != 1)
        pFalhar(QStringLiteral("Erro ao calcular o resumo do XML"));
    const QByteArray digest =
        QByteArray(reinterpret_cast<const char *>(resumo), int(tamanhoResumo)).toBase64();
    // The digest goes into the tree before SignedInfo is canonicalised, because the signed bytes
    // must contain it.
    xmlNodeSetContent(digestValue, fX(digest.constData()));

    // SignedInfo canonicalised in its place: it inherits the namespaces in scope there.
    QByteArray signedInfoC14n;
    TSaida saidaSignedInfo;
    saidaSignedInfo.texto = &signedInfoC14n;
    // Canonicalised inside the document, so the default namespace declared on Signature is
    // rendered on SignedInfo, as Canonical XML 1.0 does for an element set.
    if (!fCanonizar(doc.get(), TConjunto{signedInfo, nullptr}, saidaSignedInfo))
        pFalhar(QStringLiteral("Erro ao canonizar o SignedInfo"));
    // The caller's function signs the canonical bytes, and its result is Base64-encoded; any
    // exception it raises passes through.
    const QByteArray valor = assinar(signedInfoC14n).toBase64();

    QString certificado = certificadoBase64;
    // Carriage returns, line feeds and spaces are stripped, so KeyInfo holds the Base64 in one
    // run.
    certificado.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    return antes
           + fTextoAssinatura(alg, uri, QString::fromLatin1(digest), QString::fromLatin1(valor), certificado)
           + depois;
}

} // namespace TAssinadorXml
