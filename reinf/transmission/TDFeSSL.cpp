#include "reinf/transmission/TDFeSSL.h"

#include "reinf/transmission/TCertificadoCarregado.h"

namespace {

QString fModuloPKCS11Padrao()
{
    const QByteArray env = qgetenv("CORVEX_PKCS11_MODULE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral("p11-kit-proxy.so");
}

QString fNormalizarSerie(const QString &valor)
{
    QString serie;
    serie.reserve(valor.size());
    for (const QChar c : valor)
        if (!c.isSpace())
            serie += c.toUpper();
    return serie;
}

} // namespace

TDFeSSL::TDFeSSL() : FModuloPKCS11(fModuloPKCS11Padrao()) {}

TDFeSSL::~TDFeSSL()
{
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
    const QString serie = fNormalizarSerie(valor);
    if (serie == FNumeroSerie)
        return;
    DescarregarCertificado();
    FNumeroSerie = serie;
    FDadosPFX.clear();
}

void TDFeSSL::setSenha(const QByteArray &valor)
{
    if (valor == FSenha)
        return;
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

// Temporary bodies until the loaders and the signer land.
TCertificadoCarregado::~TCertificadoCarregado() = default;

void TDFeSSL::CarregarCertificado()
{
    throw ECvxDFeException(QStringLiteral("Carga de certificado ainda indisponível"));
}

void TDFeSSL::DescarregarCertificado()
{
    FCertificado.reset();
    FDadosCertificado = TDadosCertificado();
}

void TDFeSSL::LerCertificadosStore()
{
    throw ECvxDFeException(QStringLiteral("Leitura do repositório ainda indisponível"));
}

X509 *TDFeSSL::fCertificadoX509() const
{
    throw ECvxDFeException(QStringLiteral("Certificado não carregado"));
}

EVP_PKEY *TDFeSSL::fChavePrivada()
{
    throw ECvxDFeException(QStringLiteral("Certificado não carregado"));
}

std::vector<X509 *> TDFeSSL::fCadeiaCertificados() const
{
    throw ECvxDFeException(QStringLiteral("Certificado não carregado"));
}

QString TDFeSSL::Assinar(const QString &, const QString &, const QString &, const QString &, const QString &,
                         const QString &, const QString &)
{
    throw ECvxDFeException(QStringLiteral("Assinatura ainda indisponível"));
}

bool TDFeSSL::Validar(const QString &, const QString &, QString &)
{
    throw ECvxDFeException(QStringLiteral("Validação ainda indisponível"));
}
