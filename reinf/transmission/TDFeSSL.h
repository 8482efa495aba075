#pragma once

#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TDadosCertificado.h"
#include "reinf/transmission/TSSLTipos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// OpenSSL types handed to the HTTPS transport; their headers stay out of this one.
typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

class TCertificadoCarregado;
struct TRequisicaoHttps;
struct TRespostaHttps;

// The one door of the Reinf component to cryptography: certificate settings, loading
// of the signer's certificate (PKCS#12 data with OpenSSL, or a certificate on a PKCS#11
// token found by its serial number), enveloped signatures of event documents, schema
// validation and, in its own source file, the HTTPS post.
//
// Every failure raises ECvxDFeException with the message the user sees. A password or
// PIN never appears in a message or a log.
class TDFeSSL
{
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL &) = delete;
    TDFeSSL &operator=(const TDFeSSL &) = delete;

    // ---- Roles -------------------------------------------------------------------
    // Setting SSLLib (other than libCustom) sets the three roles; setting a role
    // recomputes SSLLib. Changing the crypto role unloads the certificate.
    TSSLLib SSLLib() const { return FSSLLib; }
    void setSSLLib(TSSLLib valor);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void setSSLCryptLib(TSSLCryptLib valor);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void setSSLHttpLib(TSSLHttpLib valor);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void setSSLXmlSignLib(TSSLXmlSignLib valor);

    TSSLType SSLType() const { return FSSLType; }
    void setSSLType(TSSLType valor) { FSSLType = valor; }
    TSSLDgst SSLDgst() const { return FSSLDgst; }
    void setSSLDgst(TSSLDgst valor) { FSSLDgst = valor; }

    // ---- Certificate settings ----------------------------------------------------
    // Changing any of these to a different value unloads a loaded certificate; setting
    // ArquivoPFX or NumeroSerie to a different value also empties DadosPFX.
    QString ArquivoPFX() const { return FArquivoPFX; }
    void setArquivoPFX(const QString &valor);
    QByteArray DadosPFX() const { return FDadosPFX; }
    void setDadosPFX(const QByteArray &valor);
    // Stored without blanks, in upper case.
    QString NumeroSerie() const { return FNumeroSerie; }
    void setNumeroSerie(const QString &valor);
    // PFX password or token PIN.
    QByteArray Senha() const { return FSenha; }
    void setSenha(const QByteArray &valor);

    TSSLStoreLocation StoreLocation() const { return FStoreLocation; }
    void setStoreLocation(TSSLStoreLocation valor) { FStoreLocation = valor; }
    QString StoreName() const { return FStoreName; }
    void setStoreName(const QString &valor) { FStoreName = valor; }

    // The PKCS#11 module whose tokens form the certificate store. Default: the value of
    // CORVEX_PKCS11_MODULE when set, else the p11-kit proxy module. Changing it unloads.
    QString ModuloPKCS11() const { return FModuloPKCS11; }
    void setModuloPKCS11(const QString &valor);

    // ---- HTTPS settings ----------------------------------------------------------
    QString ProxyHost() const { return FProxyHost; }
    void setProxyHost(const QString &valor) { FProxyHost = valor; }
    QString ProxyPort() const { return FProxyPort; }
    void setProxyPort(const QString &valor) { FProxyPort = valor; }
    QString ProxyUser() const { return FProxyUser; }
    void setProxyUser(const QString &valor) { FProxyUser = valor; }
    QString ProxyPass() const { return FProxyPass; }
    void setProxyPass(const QString &valor) { FProxyPass = valor; }
    // Milliseconds for each HTTPS step; 0 or less: no limit.
    int TimeOut() const { return FTimeOut; }
    void setTimeOut(int valor) { FTimeOut = valor; }
    [[nodiscard]] bool UseCertificateHTTP() const { return FUseCertificateHTTP; }
    void setUseCertificateHTTP(bool valor) { FUseCertificateHTTP = valor; }
    // Extra trusted CA file (PEM) for the server's certificate, besides the system's roots.
    QString ArquivoCA() const { return FArquivoCA; }
    void setArquivoCA(const QString &valor) { FArquivoCA = valor; }

    // ---- Certificate -------------------------------------------------------------
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    [[nodiscard]] bool CertificadoLido() const;

    // Data of the loaded certificate (empty values when none is loaded).
    const TDadosCertificado &DadosCertificado() const { return FDadosCertificado; }
    QString CertNumeroSerie() const { return FDadosCertificado.NumeroSerie; }
    QString CertCNPJ() const { return FDadosCertificado.CNPJ; }
    QString CertRazaoSocial() const { return FDadosCertificado.RazaoSocial; }
    QString CertSubjectName() const { return FDadosCertificado.SubjectName; }
    QString CertIssuerName() const { return FDadosCertificado.IssuerName; }
    QString CertCertificadora() const { return FDadosCertificado.Certificadora; }
    QDateTime CertDataInicio() const { return FDadosCertificado.DataInicio; }
    QDateTime CertDataVenc() const { return FDadosCertificado.DataVenc; }
    TSSLTipoCertificado CertTipo() const { return FDadosCertificado.Tipo; }

    // Every certificate of the store (the tokens of ModuloPKCS11), in store order.
    void LerCertificadosStore();
    const TListaCertificados &ListaCertificados() const { return FListaCertificados; }

    // For the HTTPS transport: the loaded certificate, its private key (from the PKCS#12
    // data or on the token; a token key signs through the token) and the other
    // certificates of the PKCS#12 data. The facade keeps ownership; the pointers live
    // until the certificate is unloaded. Load first: these raise when nothing is loaded.
    X509 *fCertificadoX509() const;
    EVP_PKEY *fChavePrivada();
    std::vector<X509 *> fCadeiaCertificados() const;

    // ---- XML signature and schema ------------------------------------------------
    // Enveloped signature: returns ConteudoXML with a Signature element added as the
    // last child of `docElement`, referencing the element whose `IdAttr` attribute is the
    // first "id=" of the text. Loads the certificate when needed.
    QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                    const QString &SignatureNode = QString(), const QString &SelectionNamespaces = QString(),
                    const QString &IdSignature = QString(), const QString &IdAttr = QString());

    // True when ConteudoXML is valid against the schema file ArqSchema; otherwise false
    // with the validator's text in MsgErro. Each schema file is compiled once per process.
    [[nodiscard]] bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro);

    // ---- HTTPS post (in the transport's own source file) -------------------------
    QByteArray Enviar(QString &ConteudoXML, const QString &AURL, const QString &ASoapAction,
                      const QString &AMimeType = QString());
    // Any HTTPS request (the REST services): the facade adds its client certificate, TLS
    // version, extra CA, time-out and proxy to `req` and sends it.
    TRespostaHttps Requisitar(TRequisicaoHttps req);
    int HTTPResultCode() const { return FHTTPResultCode; }
    int InternalErrorCode() const { return FInternalErrorCode; }

private:
    void pCarregarPkcs12();
    void pCarregarDoStore();
    [[noreturn]] void pFalhaDeChave(const QString &mensagem);

    TSSLLib FSSLLib = TSSLLib::libNone;
    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    TSSLType FSSLType = TSSLType::LT_all;
    TSSLDgst FSSLDgst = TSSLDgst::dgstSHA256;

    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FNumeroSerie;
    QByteArray FSenha;
    TSSLStoreLocation FStoreLocation = TSSLStoreLocation::slCurrentUser;
    QString FStoreName = QStringLiteral("My");
    QString FModuloPKCS11;

    QString FProxyHost;
    QString FProxyPort;
    QString FProxyUser;
    QString FProxyPass;
    int FTimeOut = 5000;
    bool FUseCertificateHTTP = true;
    QString FArquivoCA;

    TDadosCertificado FDadosCertificado;
    TListaCertificados FListaCertificados;
    std::unique_ptr<TCertificadoCarregado> FCertificado;

    int FHTTPResultCode = 0;
    int FInternalErrorCode = 0;
};
