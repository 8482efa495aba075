/*
 * Implements the cryptographic facade: settings, certificate loading, key access, signing and
 * schema validation. A setter that changes what names the certificate unloads it first, so a
 * loaded certificate never outlives the settings that chose it. Loading is lazy, through
 * CarregarCertificadoSeNecessario. A certificate comes either from PKCS#12 bytes parsed with
 * OpenSSL (a file or DadosPFX) or from a PKCS#11 token found by serial number; a PIN login on a
 * token is recorded once per serial and undone when the certificate is unloaded. Assinar and the
 * HTTPS accessors read the loaded certificate and key. A key failure clears the PIN and the
 * certificate through pFalhaDeChave, then raises.
 */
#include "reinf/transmission/TDFeSSL.h"

#include "reinf/transmission/TAssinadorXml.h"
#include "reinf/transmission/TCertificadoCarregado.h"
#include "reinf/transmission/TLeitorCertificado.h"
#include "reinf/transmission/TModuloPKCS11.h"
#include "reinf/transmission/TValidadorSchema.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

// The environment variable takes precedence over the built-in proxy module name; an empty variable
// counts as unset.
QString fModuloPKCS11Padrao()
{
    const QByteArray env = qgetenv("CORVEX_PKCS11_MODULE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral("p11-kit-proxy.so");
}

// Drops every whitespace character and upper-cases the rest, so "0a 1b" becomes "0A1B". Spacing
// and case then never decide whether a serial changed or whether a token certificate matches.
QString fNormalizarSerie(const QString &valor)
{
    QString serie;
    serie.reserve(valor.size());
    for (const QChar c : valor)
        if (!c.isSpace())
            serie += c.toUpper();
    return serie;
}

// A file that cannot be opened gives empty bytes, which pCarregarPkcs12 then rejects with a
// generic load error.
QByteArray fLerArquivo(const QString &nome)
{
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QByteArray();
    return arquivo.readAll();
}

// Decodes DER PKCS#12 bytes and extracts the key, the certificate and any extra certificates.
// Returns false both when the bytes are not PKCS#12 and when the password does not decrypt them.
bool fAbrirPkcs12(const QByteArray &dados, const QByteArray &senha, EVP_PKEY **chave, X509 **cert,
                  STACK_OF(X509) **outros)
{
    const auto *p = reinterpret_cast<const unsigned char *>(dados.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, long(dados.size()));
    if (!p12)
        return false;
    const QByteArray senhaC = senha;  // zero-terminated for the C call
    const bool ok = PKCS12_parse(p12, senhaC.constData(), chave, cert, outros) == 1;
    PKCS12_free(p12);
    return ok;
}

// Older PKCS#12 files (RC2, 40-bit) need OpenSSL's legacy provider; it is loaded only
// when a file does not open without it.
bool fCarregarProvedorLegado()
{
    // call_once loads the providers only once per process, even with concurrent callers. A failed
    // load is remembered as well and is not retried.
    static std::once_flag feito;
    static bool carregado = false;
    std::call_once(feito, [] {
        // The default provider is loaded together with legacy because, once a provider is loaded
        // explicitly, OpenSSL no longer loads the default one on its own, and the ordinary
        // algorithms would be gone.
        carregado = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr
                    && OSSL_PROVIDER_load(nullptr, "default") != nullptr;
        // Empties the error queue, so a failed load does not leave errors for later OpenSSL calls
        // to report.
        ERR_clear_error();
    });
    return carregado;
}

const QString MsgSenhaErrada =
    QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada");

} // namespace

TDFeSSL::TDFeSSL() : FModuloPKCS11(fModuloPKCS11Padrao()) {}

TDFeSSL::~TDFeSSL()
{
    // Unloading also logs out of a token on which this facade entered the PIN.
    DescarregarCertificado();
}

void TDFeSSL::setSSLLib(TSSLLib valor)
{
    FSSLLib = valor;
    TSSLCryptLib cry = FSSLCryptLib;
    TSSLHttpLib http = FSSLHttpLib;
    TSSLXmlSignLib xs = FSSLXmlSignLib;
    if (!fPapeisDoSSLLib(valor, cry, http, xs))
        return;
    // setSSLCryptLib recomputes FSSLLib from the old HTTP and signing roles, which are not
    // assigned until after it. FSSLLib is therefore set again at the end. When fPapeisDoSSLLib
    // refuses the value, only FSSLLib changes and the three roles stay as they were.
    setSSLCryptLib(cry);
    FSSLHttpLib = http;
    FSSLXmlSignLib = xs;
    FSSLLib = valor;
}

void TDFeSSL::setSSLCryptLib(TSSLCryptLib valor)
{
    if (valor != FSSLCryptLib) {
        // A new crypto role starts without the old role's certificate.
        DescarregarCertificado();
        FSSLCryptLib = valor;
    }
    // Recomputed even when the crypto role is unchanged, because this also runs after setSSLLib
    // has changed the other roles.
    FSSLLib = fSSLLibDosPapeis(FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib);
}

void TDFeSSL::setSSLHttpLib(TSSLHttpLib valor)
{
    FSSLHttpLib = valor;
    FSSLLib = fSSLLibDosPapeis(FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib);
}

void TDFeSSL::setSSLXmlSignLib(TSSLXmlSignLib valor)
{
    FSSLXmlSignLib = valor;
    FSSLLib = fSSLLibDosPapeis(FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib);
}

void TDFeSSL::setArquivoPFX(const QString &valor)
{
    if (valor == FArquivoPFX)
        return;
    DescarregarCertificado();
    FArquivoPFX = valor;
    // DadosPFX may hold the bytes a previous load read from the old file. The WinCrypt path
    // prefers those bytes to the file, so they would sign with the old certificate.
    FDadosPFX.clear();
}

void TDFeSSL::setDadosPFX(const QByteArray &valor)
{
    if (valor == FDadosPFX)
        return;
    DescarregarCertificado();
    FDadosPFX = valor;
}

void TDFeSSL::setNumeroSerie(const QString &valor)
{
    // Compared after normalisation, so setting the same serial with other spacing or case keeps
    // the loaded certificate.
    const QString serie = fNormalizarSerie(valor);
    if (serie == FNumeroSerie)
        return;
    DescarregarCertificado();
    FNumeroSerie = serie;
    // With no ArquivoPFX, emptying DadosPFX makes the next WinCrypt load search the token for this
    // serial instead of reusing PFX bytes.
    FDadosPFX.clear();
}

void TDFeSSL::setSenha(const QByteArray &valor)
{
    if (valor == FSenha)
        return;
    // A new password or PIN unloads the certificate, which also logs out of a token on which the
    // old PIN was entered.
    DescarregarCertificado();
    FSenha = valor;
}

void TDFeSSL::setModuloPKCS11(const QString &valor)
{
    if (valor == FModuloPKCS11)
        return;
    DescarregarCertificado();
    FModuloPKCS11 = valor;
}

bool TDFeSSL::CertificadoLido() const
{
    return FCertificado != nullptr;
}

void TDFeSSL::CarregarCertificadoSeNecessario()
{
    if (!CertificadoLido())
        CarregarCertificado();
}


void TDFeSSL::CarregarCertificado()
{
    // Every load starts from nothing, so a load that raises leaves no certificate loaded.
    DescarregarCertificado();
    switch (FSSLCryptLib) {
    case TSSLCryptLib::cryOpenSSL:
        // Under OpenSSL an existing file takes precedence over DadosPFX and is read again on every
        // load. With no usable file, DadosPFX is used. The errors are checked in order: a named
        // but missing file first, then a serial alone, which this role cannot load, then nothing
        // named at all.
        if (!FArquivoPFX.isEmpty() && QFileInfo::exists(FArquivoPFX))
            FDadosPFX = fLerArquivo(FArquivoPFX);
        else if (FDadosPFX.isEmpty()) {
            if (!FArquivoPFX.isEmpty())
                throw ECvxDFeException(QStringLiteral("Arquivo: ") + FArquivoPFX
                                       + QStringLiteral(" não encontrado, e DadosPFX não informado"));
            if (!FNumeroSerie.isEmpty())
                throw ECvxDFeException(QStringLiteral("TDFeOpenSSL não suporta carga de Certificado pelo número de "
                                                      "série.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""));
            throw ECvxDFeException(
                QStringLiteral("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""));
        }
        pCarregarPkcs12();
        break;
    case TSSLCryptLib::cryWinCrypt:
    case TSSLCryptLib::cryCapicom:
        // Here DadosPFX takes precedence: the file is read only when there are no bytes, and a
        // named file that is missing raises.
        if (FDadosPFX.isEmpty() && !FArquivoPFX.isEmpty()) {
            if (!QFileInfo::exists(FArquivoPFX))
                throw ECvxDFeException(QStringLiteral("Arquivo: ") + FArquivoPFX + QStringLiteral(" não encontrado"));
            FDadosPFX = fLerArquivo(FArquivoPFX);
        }
        // PKCS#12 is used when there are bytes or a file name. Only with neither does the serial
        // select a certificate on a token.
        if (!FDadosPFX.isEmpty() || !FArquivoPFX.isEmpty())
            pCarregarPkcs12();
        else if (FNumeroSerie.isEmpty())
            throw ECvxDFeException(QStringLiteral("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"));
        else
            pCarregarDoStore();
        break;
    case TSSLCryptLib::cryNone:
        throw ECvxDFeException(QStringLiteral("Biblioteca de criptografia não definida (SSLCryptLib = cryNone)"));
    }
}

void TDFeSSL::pCarregarPkcs12()
{
    if (FDadosPFX.isEmpty())
        throw ECvxDFeException(QStringLiteral("Erro ao Carregar Certificado"));
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *outros = nullptr;
    bool aberto = fAbrirPkcs12(FDadosPFX, FSenha, &chave, &cert, &outros);
    // A first failure may be caused only by an old cipher, so the legacy provider is loaded once
    // and the parse tried again. A wrong password fails both attempts.
    if (!aberto && fCarregarProvedorLegado())
        aberto = fAbrirPkcs12(FDadosPFX, FSenha, &chave, &cert, &outros);
    // Cleared whatever the outcome, so errors from the first attempt are not reported by later
    // OpenSSL calls.
    ERR_clear_error();
    if (!aberto)
        throw ECvxDFeException(MsgSenhaErrada);

    // The key, the certificate and each extra certificate move into carregado before the null
    // checks, so a throw below frees them along with it. sk_X509_free frees only the stack and
    // keeps its elements.
    auto carregado = std::make_unique<TCertificadoCarregado>();
    carregado->x509.reset(cert);
    carregado->pDefinirChave(TChavePropria(chave));
    for (int i = 0; outros && i < sk_X509_num(outros); ++i)
        carregado->cadeia.emplace_back(sk_X509_value(outros, i));
    sk_X509_free(outros);
    if (!cert)
        throw ECvxDFeException(QStringLiteral("Certificado Digital não encontrado!"));
    if (!chave)
        throw ECvxDFeException(QStringLiteral("O recipiente da chave não pôde ser aberto"));
    // A certificate read from PKCS#12 is always typed A1.
    carregado->tipo = TSSLTipoCertificado::tpcA1;
    FDadosCertificado = TLeitorCertificado::fDados(cert, carregado->tipo);
    // FCertificado is assigned last, so CertificadoLido stays false if anything above raised.
    FCertificado = std::move(carregado);
}

void TDFeSSL::pCarregarDoStore()
{
    TModuloPKCS11 *modulo = TModuloPKCS11::fAbrir(FModuloPKCS11);
    if (!modulo)
        throw ECvxDFeException(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: ") + FStoreName
                               + QStringLiteral(" Location: ") + QString::number(int(FStoreLocation)));

    TModuloPKCS11::TCertificadoToken achado;
    // Takes the first certificate, in module order, whose serial as read by TLeitorCertificado
    // equals the stored normalised serial. When several match, the earliest wins.
    for (const auto &item : modulo->fCertificados()) {
        if (TLeitorCertificado::fNumeroSerie(item.x509.get()) == FNumeroSerie) {
            achado = item;
            break;
        }
    }
    if (!achado.x509)
        throw ECvxDFeException(QStringLiteral("Certificado \"") + FNumeroSerie + QStringLiteral("\" não encontrado!"));

    auto carregado = std::make_unique<TCertificadoCarregado>();
    // X509_up_ref gives carregado a reference of its own, because achado keeps and later releases
    // the one it holds.
    X509_up_ref(achado.x509.get());
    carregado->x509.reset(achado.x509.get());
    carregado->tipo = achado.tipo;
    carregado->modulo = modulo;
    carregado->slot = achado.slot;
    carregado->serie = FNumeroSerie;

    // With a PIN, the A3 key is fetched after the login. Without a PIN, the key is taken only when
    // the slot is already logged in; otherwise fChavePrivada tries a login without a PIN when the
    // key is first needed.
    if (carregado->tipo == TSSLTipoCertificado::tpcA3 && !FSenha.isEmpty()) {
        // The PIN goes to the token once per process and serial number.
        if (!TModuloPKCS11::fPinEntregue(FNumeroSerie)) {
            QString erro;
            switch (modulo->fLogin(achado.slot, FSenha, erro)) {
            case TModuloPKCS11::TResultadoLogin::rlOk:
                // This registration is what fRemoverPin checks at unload before it logs the slot
                // out.
                TModuloPKCS11::pRegistrarPin(FNumeroSerie);
                break;
            case TModuloPKCS11::TResultadoLogin::rlPinErrado:
                pFalhaDeChave(QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado."));
                break;
            case TModuloPKCS11::TResultadoLogin::rlPinBloqueado:
                pFalhaDeChave(QStringLiteral("O cartão não pode ser acessado porque o número máximo de tentativas de "
                                             "entrada de PIN foi atingido"));
                break;
            case TModuloPKCS11::TResultadoLogin::rlOutroErro:
                pFalhaDeChave(QStringLiteral("Falha em obter Provedor de Criptografia do Certificado. Erro: ") + erro);
                break;
            }
        }
        // comPin marks the certificate for logout at unload, even when the PIN was entered by an
        // earlier load of the same serial.
        carregado->comPin = true;
        carregado->pDefinirChave(modulo->fChavePrivada(achado.slot, carregado->x509.get()));
        if (!carregado->chave) {
            // The certificate is stored before pFalhaDeChave, so the unload there runs the logout
            // for the PIN just entered.
            FDadosCertificado = TDadosCertificado();
            FCertificado = std::move(carregado);
            pFalhaDeChave(QStringLiteral("O recipiente da chave não pôde ser aberto"));
        }
    } else if (carregado->tipo == TSSLTipoCertificado::tpcA3 && modulo->fLogado(achado.slot)) {
        carregado->pDefinirChave(modulo->fChavePrivada(achado.slot, carregado->x509.get()));
    }
    FDadosCertificado = TLeitorCertificado::fDados(carregado->x509.get(), carregado->tipo);
    FCertificado = std::move(carregado);
}

void TDFeSSL::pFalhaDeChave(const QString &mensagem)
{
    // A PIN or key failure leaves nothing behind: the stored PIN is emptied and the
    // certificate unloaded, so the next use starts over.
    DescarregarCertificado();
    FSenha.clear();
    throw ECvxDFeException(mensagem);
}

void TDFeSSL::DescarregarCertificado()
{
    if (FCertificado && FCertificado->comPin && FCertificado->modulo) {
        // Clearing the token's login may fail (token removed); that is no reason to keep
        // the certificate.
        if (TModuloPKCS11::fRemoverPin(FCertificado->serie))
            FCertificado->modulo->pLogout(FCertificado->slot);
    }
    FCertificado.reset();
    FDadosCertificado = TDadosCertificado();
}

void TDFeSSL::LerCertificadosStore()
{
    // Cleared first, so a module that fails to open leaves an empty list instead of the previous
    // one.
    FListaCertificados.clear();
    TModuloPKCS11 *modulo = TModuloPKCS11::fAbrir(FModuloPKCS11);
    if (!modulo)
        throw ECvxDFeException(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: ") + FStoreName
                               + QStringLiteral(" Location: ") + QString::number(int(FStoreLocation)));
    // Only certificates with a key of their own: the trust anchors some modules publish
    // are not the user's certificates.
    for (const auto &item : modulo->fCertificados())
        if (item.tipo != TSSLTipoCertificado::tpcDesconhecido)
            FListaCertificados.append(TLeitorCertificado::fDados(item.x509.get(), item.tipo));
}

X509 *TDFeSSL::fCertificadoX509() const
{
    if (!FCertificado)
        throw ECvxDFeException(QStringLiteral("Certificado Digital não carregado"));
    return FCertificado->x509.get();
}

EVP_PKEY *TDFeSSL::fChavePrivada()
{
    if (!FCertificado)
        throw ECvxDFeException(QStringLiteral("Certificado Digital não carregado"));
    if (!FCertificado->chave && FCertificado->modulo) {
        // A token key without a PIN of ours: reachable when the token is logged in already
        // or asks for the PIN on its own pad.
        QString erro;
        // An empty PIN asks the module to log in without one. Any result other than rlOk falls
        // through to the key check below.
        if (FCertificado->modulo->fLogin(FCertificado->slot, QByteArray(), erro)
            == TModuloPKCS11::TResultadoLogin::rlOk)
            FCertificado->pDefinirChave(FCertificado->modulo->fChavePrivada(FCertificado->slot, FCertificado->x509.get()));
        if (!FCertificado->chave)
            pFalhaDeChave(QStringLiteral("O recipiente da chave não pôde ser aberto"));
    }
    return FCertificado->chave.get();
}

std::vector<X509 *> TDFeSSL::fCadeiaCertificados() const
{
    if (!FCertificado)
        throw ECvxDFeException(QStringLiteral("Certificado Digital não carregado"));
    // Empty for a token certificate, since only pCarregarPkcs12 fills the chain. The pointers stay
    // owned by the loaded certificate.
    std::vector<X509 *> cadeia;
    for (const TX509Proprio &c : FCertificado->cadeia)
        cadeia.push_back(c.get());
    return cadeia;
}

// The signature goes after the last child of docElement and references the first
// "id=" of the text, so the element, node, namespace and id-of-signature arguments of
// the signing contract are accepted and not needed.
QString TDFeSSL::Assinar(const QString &ConteudoXML, const QString &docElement, const QString & /*infElement*/,
                         const QString & /*SignatureNode*/, const QString & /*SelectionNamespaces*/,
                         const QString & /*IdSignature*/, const QString &IdAttr)
{
    CarregarCertificadoSeNecessario();
    // Called only for its effect: when no key can be reached it unloads the certificate and
    // raises, before the document is touched.
    fChavePrivada();
    TCertificadoCarregado &cert = *FCertificado;
    const TSSLDgst dgst = FSSLDgst;
    // The flag is true only while the key is signing. An exception from cert.fAssinar leaves it
    // set; one from parsing or building the XML leaves it false. Only key failures therefore drop
    // the PIN and the certificate.
    bool falhaDaChave = false;
    try {
        return TAssinadorXml::fAssinar(ConteudoXML, docElement, IdAttr, dgst, FDadosCertificado.DER64base,
                                       [&cert, dgst, &falhaDaChave](const QByteArray &dados) {
                                           falhaDaChave = true;
                                           QByteArray assinatura = cert.fAssinar(dados, dgst);
                                           falhaDaChave = false;
                                           return assinatura;
                                       });
    } catch (const ECvxDFeException &e) {
        // A key that refuses to sign is a key-provider failure: PIN and certificate go.
        if (falhaDaChave)
            pFalhaDeChave(e.Mensagem());
        // Any other failure keeps the certificate loaded and is raised unchanged.
        throw;
    }
}

bool TDFeSSL::Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro)
{
    return TValidadorSchema::fValidar(ConteudoXML, ArqSchema, MsgErro);
}
