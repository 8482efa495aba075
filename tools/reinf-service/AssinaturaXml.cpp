/*
 * Signs and checks enveloped XML signatures with xmlsec. AssinadorXml loads a PEM private key and
 * its certificate once, and for each document appends to the root a Signature over the root's
 * first element child, found by its id attribute. VerificadorAssinatura holds a key manager
 * trusting one CA and accepts only a single root-level signature whose sole reference is that same
 * element. Both constructors start xmlsec first, and xmlsec's error text is kept per thread so
 * failure messages can carry the library's reason.
 */
#include "AssinaturaXml.h"

#include "XmlSeguro.h"

#include <xmlsec/app.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <mutex>
#include <stdexcept>

namespace ServicoReinf {

namespace {

constexpr const char *NsDsig = "http://www.w3.org/2000/09/xmldsig#";

// thread_local, so signing on different threads does not mix their reasons; fAssinar and
// fVerificar each clear it first.
thread_local std::string UltimoErroXmlsec;

// xmlsec reports through one callback; keep the reason for the caller instead of
// printing it.
void fErroXmlsec(const char *, int, const char *, const char *objeto, const char *sujeito, int, const char *msg)
{
    // Each report replaces the previous one. The reason is the subject and message joined by ": ",
    // or the object alone when both are missing.
    UltimoErroXmlsec.clear();
    if (sujeito)
        UltimoErroXmlsec += sujeito;
    if (msg && *msg)
        UltimoErroXmlsec += (UltimoErroXmlsec.empty() ? "" : ": ") + std::string(msg);
    if (UltimoErroXmlsec.empty() && objeto)
        UltimoErroXmlsec = objeto;
}

std::string fMotivoXmlsec(const std::string &padrao)
{
    return UltimoErroXmlsec.empty() ? padrao : padrao + " (" + UltimoErroXmlsec + ")";
}

void fRegistrarIds(xmlDoc *doc)
{
    // Makes attributes named id act as XML IDs, so a "#value" reference resolves to its element;
    // it runs once the signature is in place and before signing or checking.
    static const xmlChar *ids[] = {reinterpret_cast<const xmlChar *>("id"), nullptr};
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
}

// The template comes with line breaks between its elements; the signature goes out
// without them.
void fTirarQuebras(xmlNode *no)
{
    for (xmlNode *n = no->children; n;) {
        xmlNode *proximo = n->next;
        // Only blank text nodes that have a sibling are removed; a blank text that is an element's
        // only child stays.
        if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n) && (n->prev || n->next)) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            fTirarQuebras(n);
        }
        n = proximo;
    }
}

// Signatures directly under the root: the only place the layout puts one.
void fContarAssinaturas(xmlNode *raiz, int &total, xmlNode *&ultima)
{
    // Only element children of the root are looked at; a signature deeper in the tree is neither
    // counted nor checked.
    for (xmlNode *n : fElementosFilhos(raiz)) {
        if (fNomeLocal(n) == "Signature" && fNamespace(n) == NsDsig) {
            ++total;
            ultima = n;
        }
    }
}

} // namespace

void fIniciarXmlsec()
{
    static std::once_flag uma;
    // If the setup throws, call_once leaves the flag unset and the next constructor tries again.
    std::call_once(uma, [] {
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            throw std::runtime_error("xmlsec não pôde ser iniciado");
        xmlSecErrorsSetCallback(fErroXmlsec);
        // Base64 values on one line, as the tax authority writes them.
        xmlSecBase64SetDefaultLineSize(1 << 30);
    });
}

struct AssinadorXml::Chave
{
    xmlSecKeyPtr chave = nullptr;
    ~Chave() { xmlSecKeyDestroy(chave); }
};

AssinadorXml::AssinadorXml(const std::string &arquivoChave, const std::string &arquivoCertificado)
    : FChave(std::make_unique<Chave>())
{
    fIniciarXmlsec();
    // A PEM key with no password callback. A failure here throws, as does a certificate that
    // cannot be attached to the key.
    FChave->chave = xmlSecCryptoAppKeyLoad(arquivoChave.c_str(), xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
    if (!FChave->chave)
        throw std::runtime_error("chave de assinatura não pôde ser lida: " + arquivoChave);
    if (xmlSecCryptoAppKeyCertLoad(FChave->chave, arquivoCertificado.c_str(), xmlSecKeyDataFormatPem) < 0)
        throw std::runtime_error("certificado de assinatura não pôde ser lido: " + arquivoCertificado);
}

AssinadorXml::~AssinadorXml() = default;

bool AssinadorXml::fAssinar(xmlDoc *doc, std::string &erro) const
{
    UltimoErroXmlsec.clear();
    xmlNode *raiz = xmlDocGetRootElement(doc);
    const auto filhos = fElementosFilhos(raiz);
    // Without an id on the root's first element child, the call fails before anything is added to
    // the document.
    const std::string id = filhos.empty() ? std::string() : fAtributo(filhos.front(), "id");
    if (id.empty()) {
        erro = "o documento não tem elemento com identificador para assinar";
        return false;
    }
    // Inclusive C14N for SignedInfo and RSA-SHA256 for the signature. The reference below digests
    // with SHA-256 after the enveloped and C14N transforms, and KeyInfo carries the certificate.
    xmlNodePtr assinatura = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha256Id, nullptr);
    if (!assinatura) {
        erro = fMotivoXmlsec("modelo de assinatura não pôde ser criado");
        return false;
    }
    xmlAddChild(raiz, assinatura);
    const std::string uri = "#" + id;
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha256Id, nullptr, reinterpret_cast<const xmlChar *>(uri.c_str()), nullptr);
    xmlNodePtr keyInfo = ref ? xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr) : nullptr;
    xmlNodePtr x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId)
        || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId) || !x509
        || !xmlSecTmplX509DataAddCertificate(x509)) {
        erro = fMotivoXmlsec("modelo de assinatura não pôde ser montado");
        return false;
    }
    // Blank nodes go before signing, so the signed SignedInfo matches the one written out.
    fTirarQuebras(assinatura);
    fRegistrarIds(doc);
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) {
        erro = "sem memória para assinar";
        return false;
    }
    // A duplicate, because destroying the context also destroys its signKey, while FChave keeps
    // the original for later calls.
    ctx->signKey = xmlSecKeyDuplicate(FChave->chave);
    const bool ok = ctx->signKey && xmlSecDSigCtxSign(ctx, assinatura) >= 0;
    xmlSecDSigCtxDestroy(ctx);
    if (!ok)
        erro = fMotivoXmlsec("documento não pôde ser assinado");
    return ok;
}

std::string AssinadorXml::fAssinarTexto(const std::string &xml) const
{
    std::string erro;
    TDocXml doc = fLerXml(xml, erro);
    if (!doc)
        throw std::runtime_error("documento a assinar não pôde ser lido: " + erro);
    if (!fAssinar(doc.get(), erro))
        throw std::runtime_error(erro);
    // Throws instead of returning an error: unreadable XML and a failed signature both end in
    // runtime_error.
    return fSerializar(doc.get());
}

struct VerificadorAssinatura::Gerenciador
{
    xmlSecKeysMngrPtr mngr = nullptr;
    ~Gerenciador() { xmlSecKeysMngrDestroy(mngr); }
};

VerificadorAssinatura::VerificadorAssinatura(const std::string &arquivoCa) : FGerenciador(std::make_unique<Gerenciador>())
{
    fIniciarXmlsec();
    FGerenciador->mngr = xmlSecKeysMngrCreate();
    if (!FGerenciador->mngr || xmlSecCryptoAppDefaultKeysMngrInit(FGerenciador->mngr) < 0)
        throw std::runtime_error("gerenciador de chaves não pôde ser criado");
    // The CA is loaded as trusted; a certificate found in a signature's KeyInfo is accepted only
    // if it chains to it.
    if (xmlSecCryptoAppKeysMngrCertLoad(FGerenciador->mngr, arquivoCa.c_str(), xmlSecKeyDataFormatPem,
                                        xmlSecKeyDataTypeTrusted) < 0)
        throw std::runtime_error("certificado da autoridade certificadora não pôde ser lido: " + arquivoCa);
}

VerificadorAssinatura::~VerificadorAssinatura() = default;

bool VerificadorAssinatura::fVerificar(xmlDoc *doc, std::string &erro) const
{
    UltimoErroXmlsec.clear();
    xmlNode *raiz = xmlDocGetRootElement(doc);
    int total = 0;
    xmlNode *assinatura = nullptr;
    fContarAssinaturas(raiz, total, assinatura);
    if (total == 0) {
        erro = "o evento não está assinado";
        return false;
    }
    // Zero and more than one signature are refused with different messages before any cryptography
    // runs.
    if (total > 1) {
        erro = "o documento deve ter uma única assinatura";
        return false;
    }
    const auto filhos = fElementosFilhos(raiz);
    const std::string id = filhos.empty() ? std::string() : fAtributo(filhos.front(), "id");
    if (id.empty()) {
        erro = "o elemento assinado não tem identificador";
        return false;
    }
    fRegistrarIds(doc);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(FGerenciador->mngr);
    if (!ctx) {
        erro = "sem memória para verificar a assinatura";
        return false;
    }
    // Only a reference inside the document, only the algorithms the layout names, and
    // only a key that comes with a certificate checked against the CA.
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_STOP_ON_INVALID_CERT;
    // X509 data is the only key data read from KeyInfo, so a bare key value in the document is not
    // used.
    xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData, const_cast<void *>(static_cast<const void *>(xmlSecKeyDataX509Id)));
    for (xmlSecTransformId t : {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                                xmlSecTransformExclC14NId, xmlSecTransformEnvelopedId, xmlSecTransformSha256Id})
        xmlSecDSigCtxEnableReferenceTransform(ctx, t);
    for (xmlSecTransformId t : {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                                xmlSecTransformExclC14NId, xmlSecTransformRsaSha256Id})
        xmlSecDSigCtxEnableSignatureTransform(ctx, t);

    bool ok = xmlSecDSigCtxVerify(ctx, assinatura) >= 0;
    if (!ok)
        erro = fMotivoXmlsec("assinatura não pôde ser verificada");
    else if (ctx->status != xmlSecDSigStatusSucceeded) {
        erro = fMotivoXmlsec("assinatura inválida");
        ok = false;
    } else {
        const xmlSecSize refs = xmlSecPtrListGetSize(&ctx->signedInfoReferences);
        auto *ref = refs == 1 ? static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, 0))
                              : nullptr;
        // There must be exactly one reference, and its URI must be "#" plus the first child's id,
        // so a valid signature over some other element is refused.
        if (!ref || !ref->uri || std::string(reinterpret_cast<const char *>(ref->uri)) != "#" + id) {
            erro = "a assinatura não se refere ao evento";
            ok = false;
        }
    }
    xmlSecDSigCtxDestroy(ctx);
    return ok;
}

} // namespace ServicoReinf
