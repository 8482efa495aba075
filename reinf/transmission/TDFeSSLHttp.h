#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// OpenSSL objects handed in by the certificate facade; this header includes no library.
struct x509_st;
struct evp_pkey_st;

// Protocol choice of an HTTPS post: negotiated (the highest TLS version both sides
// offer, never SSL 2 or 3) or exactly one TLS version.
enum class TProtocoloTls { Negociado, Tls1_0, Tls1_1, Tls1_2 };

// The HTTP method of a request: the SOAP services and the batch reception post, the
// REST queries get.
enum class TMetodoHttp { Post, Get };

// One HTTPS request: a SOAP envelope or a REST call.
struct TRequisicaoHttps
{
    QString Url;
    TMetodoHttp Metodo = TMetodoHttp::Post;
    QString SoapAction;           // sent between double quotes; no header when empty
    QString MimeType;             // "application/soap+xml; charset=utf-8" when empty
    QByteArray Corpo;             // the envelope's UTF-8 bytes

    // Client certificate and its key (file or token); not owned. Null: no certificate.
    x509_st *Certificado = nullptr;
    evp_pkey_st *ChavePrivada = nullptr;
    std::vector<x509_st *> Cadeia;  // intermediate certificates sent with it

    TProtocoloTls Protocolo = TProtocoloTls::Negociado;
    QString NomeSSLType;          // setting name for messages ("LT_TLSv1")
    QString ArquivoCA;            // extra trusted CA (PEM), added to the system's roots

    int TimeOut = 0;              // ms per step (resolve, connect, send, receive); 0: none

    QString ProxyHost;            // empty: direct, or the standard https_proxy environment
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPass;

    // Largest answer body accepted; a larger one fails instead of exhausting memory.
    qsizetype TamanhoMaximoResposta = 64 * 1024 * 1024;

    // A REST service tells its answer by the status and explains it in the body (422 with
    // its occurrences, 404 with "not found"): the body comes back with any status, and
    // only a transport failure raises.
    bool CorpoEmQualquerStatus = false;
};

struct TRespostaHttps
{
    QByteArray Corpo;
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;
    // Seconds of the answer's Retry-After header; -1 when it had none.
    int RetryAfterSegundos = -1;
};

// The HTTPS transport over libcurl and OpenSSL. Posts of the whole process pass one at a
// time through one lock. The server's certificate is always verified (chain, validity,
// host name).
class TDFeSSLHttp
{
public:
    // Posts and returns the answer. Status 200, 201 and 202 are success; any other
    // status and every transport failure raise ECvxDFeException with
    // "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: %s" + "\r\n" + the transport's text.
    // `ultima`, when given, receives the status and error codes also on failure.
    static TRespostaHttps fEnviar(const TRequisicaoHttps &requisicao, TRespostaHttps *ultima = nullptr);

    // "Erro: <n> - <text>" for the transport error numbers of the platform HTTP service
    // that libcurl failures are mapped to (12002 time-out, 12007 name, ...).
    static QString fTextoErroTransporte(int numero);
};
