// The HTTPS post of the certificate facade: settings and certificate handed to the
// libcurl transport.
#include "reinf/transmission/TDFeSSL.h"

#include "reinf/transmission/TDFeSSLHttp.h"

namespace {

// Maps the certificate facade's TSSLType to the transport's protocol choice; only the three TLS
// settings pin a version, and every other value falls to Negociado.
TProtocoloTls fProtocolo(TSSLType tipo)
{
    switch (tipo) {
    case TSSLType::LT_TLSv1: return TProtocoloTls::Tls1_0;
    case TSSLType::LT_TLSv1_1: return TProtocoloTls::Tls1_1;
    case TSSLType::LT_TLSv1_2: return TProtocoloTls::Tls1_2;
    // SSL 2.0 and 3.0 are never negotiated: these behave like LT_all.
    case TSSLType::LT_all:
    case TSSLType::LT_SSLv2:
    case TSSLType::LT_SSLv3:
    case TSSLType::LT_SSHv2:
        break;
    }
    return TProtocoloTls::Negociado;
}

} // namespace

// Posts the XML as UTF-8 bytes and returns only the answer body; a failure surfaces as the
// exception Requisitar rethrows, after it has stored the codes.
QByteArray TDFeSSL::Enviar(QString &ConteudoXML, const QString &AURL, const QString &ASoapAction,
                           const QString &AMimeType)
{
    TRequisicaoHttps req;
    req.Url = AURL;
    req.SoapAction = ASoapAction;
    req.MimeType = AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
    req.Corpo = ConteudoXML.toUtf8();
    return Requisitar(std::move(req)).Corpo;
}

TRespostaHttps TDFeSSL::Requisitar(TRequisicaoHttps req)
{
    // The client certificate is loaded and handed over only when the HTTP certificate is enabled;
    // otherwise the request keeps null pointers and no certificate is presented.
    if (FUseCertificateHTTP) {
        CarregarCertificadoSeNecessario();
        req.Certificado = fCertificadoX509();
        req.ChavePrivada = fChavePrivada();
        req.Cadeia = fCadeiaCertificados();
    }
    req.Protocolo = fProtocolo(FSSLType);
    req.NomeSSLType = fNomeSSLType(FSSLType);
    req.ArquivoCA = FArquivoCA;
    req.TimeOut = FTimeOut;
    req.ProxyHost = FProxyHost;
    req.ProxyPort = FProxyPort;
    req.ProxyUser = FProxyUser;
    req.ProxyPass = FProxyPass;

    // fEnviar fills ultima before it throws, so the catch below can still record the HTTP status
    // and error number of a failed post.
    TRespostaHttps ultima;
    try {
        TRespostaHttps resposta = TDFeSSLHttp::fEnviar(req, &ultima);
        FHTTPResultCode = resposta.HTTPResultCode;
        FInternalErrorCode = resposta.InternalErrorCode;
        return resposta;
    } catch (...) {
        FHTTPResultCode = ultima.HTTPResultCode;
        FInternalErrorCode = ultima.InternalErrorCode;
        throw;
    }
}
