/*
 * Posts one HTTPS request through a libcurl easy handle and turns the outcome into a
 * TRespostaHttps or an ECvxDFeException. fEnviar builds the headers and options, then runs
 * curl_easy_perform under a process-wide mutex. During the transfer libcurl calls fReceber for
 * body bytes, fCabecalho for header lines, fProgresso for idle time and fContextoSsl once per
 * handshake, and each of them records what happened in one shared TContextoEnvio. Afterwards
 * fEnviar reads those flags, maps a failure through fNumeroErro to a transport error number whose
 * text comes from fTextoErroTransporte, and checks the HTTP status.
 */
#include "reinf/transmission/TDFeSSLHttp.h"

#include "reinf/transmission/ECvxDFeException.h"

#include <QByteArrayList>
#include <QElapsedTimer>

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <memory>
#include <mutex>

namespace {

// Transport error numbers of the platform HTTP service that libcurl failures map to.
enum : int {
    ErroTimeOut = 12002,
    ErroNome = 12007,
    ErroConexao = 12029,
    ErroConexaoEncerrada = 12030,
    ErroConexaoRedefinida = 12031,
    ErroRaizNaoConfiavel = 12045,
    ErroRevogacao = 12057,
    ErroCanalSeguro = 12157,
    ErroCertificadoServidor = 12175,
    ErroSemChavePrivada = 12185,
    ErroChavePrivada = 12186,
};

// A function-local static exists before its first use, whatever the order of static
// initialization; fEnviar holds it for the whole transfer.
std::mutex &fTravaEnvio()
{
    static std::mutex trava;
    return trava;
}

// curl_global_init is not thread-safe and must come before any easy handle; call_once runs it
// exactly once, even when several threads post at the same time.
void pIniciarCurl()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks of one post share.
struct TContextoEnvio
{
    // Set by fEnviar to its caller's request, which outlives the transfer; the callbacks read the
    // limits and TLS settings through it.
    const TRequisicaoHttps *Requisicao = nullptr;
    CURL *Curl = nullptr;
    QByteArray Corpo;
    QByteArray LinhaStatus;
    // Stays -1 until a Retry-After header in seconds is seen, and is reset on each new status
    // line.
    int RetryAfter = -1;
    // The callbacks set these flags and fEnviar reads them after curl_easy_perform returns: body
    // limit exceeded, idle time-out, and a pinned TLS version with no usable cipher.
    bool Excedeu = false;
    bool Ociosidade = false;
    bool NaoSuporta = false;
    int ErroContexto = 0;       // mapped number of a failure set up in the TLS context
    QString TextoContexto;
    QElapsedTimer Relogio;
    // Milliseconds on Relogio at the last byte movement; the -1 starting counters below make the
    // first report after connecting count as activity.
    qint64 UltimaAtividade = 0;
    curl_off_t UltimoEnviado = -1;
    curl_off_t UltimoRecebido = -1;
    bool Conectado = false;
};

// Appends body bytes up to TamanhoMaximoResposta. Returning 0 instead of total makes libcurl abort
// with a write error, and Excedeu lets fEnviar report the size limit instead of that error.
// Example: with 67108800 bytes held and the default limit of 67108864, a 100-byte chunk gives
// 67108900, which is over the limit, so the transfer aborts.
size_t fReceber(char *dados, size_t tamanho, size_t quantidade, void *usuario)
{
    auto *ctx = static_cast<TContextoEnvio *>(usuario);
    const size_t total = tamanho * quantidade;
    if (ctx->Corpo.size() + static_cast<qsizetype>(total) > ctx->Requisicao->TamanhoMaximoResposta) {
        ctx->Excedeu = true;
        return 0;
    }
    ctx->Corpo.append(dados, static_cast<qsizetype>(total));
    return total;
}

size_t fCabecalho(char *dados, size_t tamanho, size_t quantidade, void *usuario)
{
    auto *ctx = static_cast<TContextoEnvio *>(usuario);
    const size_t total = tamanho * quantidade;
    // Header lines arrive with their CRLF, which is why they are trimmed below.
    const QByteArray linha(dados, static_cast<qsizetype>(total));
    // A proxy's "200 Connection established" comes first; the last status line wins.
    if (linha.startsWith("HTTP/")) {
        // Clearing RetryAfter ties it to the response whose status line came last, not to an
        // interim one.
        ctx->LinhaStatus = linha.trimmed();
        ctx->RetryAfter = -1;
    } else if (linha.toLower().startsWith("retry-after:")) {
        // Only the seconds form; a date is left to the caller's own back-off.
        bool ok = false;
        // mid(12) skips the 12 characters of "retry-after:"; "Retry-After: 30\r\n" yields 30,
        // while an HTTP date fails toInt and leaves -1.
        const int segundos = linha.mid(12).trimmed().toInt(&ok);
        if (ok && segundos >= 0)
            ctx->RetryAfter = segundos;
    }
    // Returning fewer bytes than total would abort the transfer, so every header line is accepted.
    return total;
}

// Each step waits at most TimeOut: connection (name, TCP and TLS) through curl's own
// connect time-out, sending and receiving as the time without any byte moving.
int fProgresso(void *usuario, curl_off_t, curl_off_t recebido, curl_off_t, curl_off_t enviado)
{
    auto *ctx = static_cast<TContextoEnvio *>(usuario);
    const qint64 agora = ctx->Relogio.elapsed();
    // Until the TLS handshake is done (APPCONNECT time above zero) curl's connect time-out
    // governs, so the idle clock starts only once the connection is made.
    if (!ctx->Conectado) {
        curl_off_t conectou = 0;
        if (curl_easy_getinfo(ctx->Curl, CURLINFO_APPCONNECT_TIME_T, &conectou) == CURLE_OK && conectou > 0) {
            ctx->Conectado = true;
            ctx->UltimaAtividade = agora;
        }
        return 0;
    }
    // A change in either counter is activity and restarts the idle interval.
    if (recebido != ctx->UltimoRecebido || enviado != ctx->UltimoEnviado) {
        ctx->UltimoRecebido = recebido;
        ctx->UltimoEnviado = enviado;
        ctx->UltimaAtividade = agora;
        return 0;
    }
    // Example: with TimeOut 30000 and no byte moved for 30001 ms, the callback returns non-zero
    // and libcurl aborts with CURLE_ABORTED_BY_CALLBACK; Ociosidade turns that into the time-out
    // error.
    if (agora - ctx->UltimaAtividade > ctx->Requisicao->TimeOut) {
        ctx->Ociosidade = true;
        return 1;
    }
    return 0;
}

// Gives the OpenSSL constant for a pinned version, or 0 for Negociado, which fContextoSsl reads as
// no pin.
int fVersaoOpenSsl(TProtocoloTls protocolo)
{
    switch (protocolo) {
    case TProtocoloTls::Tls1_0: return TLS1_VERSION;
    case TProtocoloTls::Tls1_1: return TLS1_1_VERSION;
    case TProtocoloTls::Tls1_2: return TLS1_2_VERSION;
    case TProtocoloTls::Negociado: break;
    }
    return 0;
}

// Called by libcurl after its own TLS set-up (system roots loaded), before the handshake.
CURLcode fContextoSsl(CURL *, void *sslctx, void *usuario)
{
    auto *ctx = static_cast<TContextoEnvio *>(usuario);
    auto *ssl = static_cast<SSL_CTX *>(sslctx);
    const TRequisicaoHttps &req = *ctx->Requisicao;

    // SSL 2 and 3 are never negotiated, whatever the setting.
    SSL_CTX_set_min_proto_version(ssl, TLS1_VERSION);
    // Setting minimum and maximum to the same value pins exactly that version.
    if (const int versao = fVersaoOpenSsl(req.Protocolo)) {
        SSL_CTX_set_min_proto_version(ssl, versao);
        SSL_CTX_set_max_proto_version(ssl, versao);
        // A version this OpenSSL build (or its security level) cannot offer leaves no cipher.
        std::unique_ptr<SSL, decltype(&SSL_free)> teste(SSL_new(ssl), &SSL_free);
        // A throwaway SSL built from the context reports the ciphers usable under the new limits;
        // SSL_get1_supported_ciphers returns a copy that must be freed, and sk_SSL_CIPHER_free
        // accepts null.
        STACK_OF(SSL_CIPHER) *cifras = teste ? SSL_get1_supported_ciphers(teste.get()) : nullptr;
        const bool vazio = !cifras || sk_SSL_CIPHER_num(cifras) == 0;
        sk_SSL_CIPHER_free(cifras);
        if (vazio) {
            // fEnviar checks NaoSuporta before fNumeroErro, so the message names the OpenSSL
            // version and NomeSSLType instead of a closed-connection error.
            ctx->NaoSuporta = true;
            return CURLE_SSL_CONNECT_ERROR;
        }
    }

    // The file goes into the store libcurl has already filled, so it adds roots rather than
    // replacing them; ErroContexto and TextoContexto carry a failure to fEnviar's message.
    if (!req.ArquivoCA.isEmpty()) {
        X509_STORE *raizes = SSL_CTX_get_cert_store(ssl);
        if (!raizes || X509_STORE_load_file(raizes, req.ArquivoCA.toLocal8Bit().constData()) != 1) {
            ctx->ErroContexto = ErroCanalSeguro;
            ctx->TextoContexto = QStringLiteral("Arquivo de certificados confiáveis inválido: ") + req.ArquivoCA;
            return CURLE_SSL_CACERT_BADFILE;
        }
    }

    if (req.Certificado) {
        if (SSL_CTX_use_certificate(ssl, req.Certificado) != 1) {
            ctx->ErroContexto = ErroSemChavePrivada;
            return CURLE_SSL_CERTPROBLEM;
        }
        // add1 takes its own reference, so the chain certificates stay owned by the caller's
        // request.
        for (x509_st *intermediario : req.Cadeia)
            SSL_CTX_add1_chain_cert(ssl, intermediario);
        if (!req.ChavePrivada) {
            ctx->ErroContexto = ErroSemChavePrivada;
            return CURLE_SSL_CERTPROBLEM;
        }
        // SSL_CTX_check_private_key confirms the key matches the certificate just installed; a
        // mismatch is reported as ErroChavePrivada, separate from a missing key.
        if (SSL_CTX_use_PrivateKey(ssl, req.ChavePrivada) != 1 || SSL_CTX_check_private_key(ssl) != 1) {
            ctx->ErroContexto = ErroChavePrivada;
            return CURLE_SSL_CERTPROBLEM;
        }
    }
    return CURLE_OK;
}

// These verify results mean the chain could not be traced to a trusted root, as opposed to other
// faults in the server's certificate.
bool fRaizNaoConfiavel(long resultado)
{
    switch (resultado) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return true;
    default:
        return false;
    }
}

// The mapped number of a libcurl failure, 0 when none matches.
int fNumeroErro(CURLcode codigo, const TContextoEnvio &ctx)
{
    // An idle abort and a context failure are checked first because libcurl reports them with
    // generic codes (an aborted callback, a certificate problem) that the switch would miss or
    // misname.
    if (ctx.Ociosidade)
        return ErroTimeOut;
    if (ctx.ErroContexto)
        return ctx.ErroContexto;
    switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT:
        return ErroTimeOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ErroNome;
    case CURLE_COULDNT_CONNECT:
        return ErroConexao;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
        return ErroConexaoEncerrada;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return ErroConexaoRedefinida;
    case CURLE_PEER_FAILED_VERIFICATION: {
        long resultado = X509_V_OK;
        // If the call fails, resultado stays X509_V_OK and the general server-certificate error is
        // chosen.
        curl_easy_getinfo(ctx.Curl, CURLINFO_SSL_VERIFYRESULT, &resultado);
        return fRaizNaoConfiavel(resultado) ? ErroRaizNaoConfiavel : ErroCertificadoServidor;
    }
    case CURLE_SSL_INVALIDCERTSTATUS:
        return ErroRevogacao;
    case CURLE_SSL_CERTPROBLEM:
        return ErroSemChavePrivada;
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CLIENTCERT:
        return ErroCanalSeguro;
    default:
        return 0;
    }
}

using TCurl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using TLista = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void pAcrescentar(TLista &lista, const QByteArray &linha)
{
    curl_slist *nova = curl_slist_append(lista.get(), linha.constData());
    if (!nova)
        throw ECvxDFeException(QStringLiteral("Erro Interno: 0\r\nErro HTTP: 0\r\nURL: \r\nSem memória"));
    // curl_slist_append returns the head of the list, which is the old head once the list is
    // nonempty; releasing before reset keeps that node from being freed while nova still uses it.
    lista.release();
    lista.reset(nova);
}

} // namespace

// A number with no case keeps an empty text, giving for example "Erro: 5 - ".
QString TDFeSSLHttp::fTextoErroTransporte(int numero)
{
    QString texto;
    switch (numero) {
    case ErroTimeOut: texto = QStringLiteral("TimeOut de Requisição"); break;
    case ErroNome: texto = QStringLiteral("O nome do servidor não pode ser resolvido"); break;
    case ErroConexao: texto = QStringLiteral("Conexão com o Servidor falhou"); break;
    case ErroConexaoEncerrada:
        texto = QStringLiteral("A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL "
                               "incompatível foi encontrado");
        break;
    case ErroConexaoRedefinida: texto = QStringLiteral("A conexão com o servidor foi redefinida"); break;
    case ErroRaizNaoConfiavel:
        texto = QStringLiteral("Certificado raiz não é confiável pelo provedor de confiança");
        break;
    case ErroRevogacao:
        texto = QStringLiteral("Revogação do Certificado não pode ser verificada porque o servidor de "
                               "revogação está offline");
        break;
    case ErroCanalSeguro: texto = QStringLiteral("Erro relacionado ao Canal Seguro"); break;
    case ErroCertificadoServidor:
        texto = QStringLiteral("Um ou mais erros foram encontrados no certificado Secure Sockets Layer (SSL) "
                               "enviado pelo servidor");
        break;
    case ErroSemChavePrivada:
        texto = QStringLiteral("O contexto para o certificado de cliente SSL não tem uma chave privada "
                               "associada a ele. O certificado de cliente pode ter sido importado para o "
                               "computador sem a chave privada");
        break;
    case ErroChavePrivada:
        texto = QStringLiteral("Falha ao obter a Chave Privada do Certificado para comunicação segura");
        break;
    default: break;
    }
    return QStringLiteral("Erro: %1 - %2").arg(numero).arg(texto);
}

TRespostaHttps TDFeSSLHttp::fEnviar(const TRequisicaoHttps &req, TRespostaHttps *ultima)
{
    pIniciarCurl();
    TContextoEnvio ctx;
    ctx.Requisicao = &req;
    TRespostaHttps resposta;

    // Captures resposta by reference, so it reports whatever codes were set just before the throw;
    // ultima gets them with an empty body and a Retry-After of -1.
    auto falhar = [&](const QString &textoTransporte) -> ECvxDFeException {
        if (ultima)
            *ultima = {QByteArray(), resposta.HTTPResultCode, resposta.InternalErrorCode, -1};
        return ECvxDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                    .arg(resposta.InternalErrorCode)
                                    .arg(resposta.HTTPResultCode)
                                    .arg(req.Url)
                                + QStringLiteral("\r\n") + textoTransporte);
    };

    TCurl curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw falhar(QStringLiteral("Não foi possível iniciar o transporte HTTPS"));
    ctx.Curl = curl.get();
    CURL *c = curl.get();

    const QByteArray url = req.Url.toUtf8();
    const QString mime = req.MimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8")
                                                : req.MimeType;
    // Example: MimeType "text/xml" becomes "Content-Type: text/xml; charset=utf-8"; the default
    // already names its charset and is sent unchanged.
    QByteArray tipo = "Content-Type: " + mime.toUtf8();
    if (!mime.contains(QLatin1String("charset"), Qt::CaseInsensitive))
        tipo += "; charset=utf-8";
    TLista cabecalhos(nullptr, &curl_slist_free_all);
    // Only a POST carries a body, so only a POST gets the Content-Type header.
    if (req.Metodo == TMetodoHttp::Post)
        pAcrescentar(cabecalhos, tipo);
    pAcrescentar(cabecalhos, "Accept-Charset: utf-8");
    if (!req.SoapAction.isEmpty())
        pAcrescentar(cabecalhos, "SOAPAction: \"" + req.SoapAction.toUtf8() + '"');
    // An empty "Expect:" stops libcurl from sending "Expect: 100-continue" and waiting for an
    // interim reply before the body.
    pAcrescentar(cabecalhos, "Expect:");

    // The error buffer, the header list and req.Corpo must stay alive until curl_easy_perform
    // returns, because libcurl keeps them as pointers and does not copy them.
    char erroCurl[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Only https is allowed, so a URL with another scheme fails instead of being sent.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Stops libcurl from using signals for its name-resolution time-outs, which matters when posts
    // come from several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (req.Metodo == TMetodoHttp::Get) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.Corpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.Corpo.size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroCurl);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &fReceber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ctx);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &fCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &ctx);
    // Redirects are not followed; a 3xx answer reaches the status check below and fails there
    // unless CorpoEmQualquerStatus is set.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);

    // The server is always verified; the extra CA is added to the system's roots in the
    // TLS context, and the CA cache is off so it never leaks into another post.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    // Each pinned version sets both the minimum and the maximum; Negociado keeps TLS 1.0 as the
    // floor with no ceiling.
    long versao = CURL_SSLVERSION_TLSv1_0;
    switch (req.Protocolo) {
    case TProtocoloTls::Tls1_0: versao = static_cast<long>(CURL_SSLVERSION_TLSv1_0) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_0); break;
    case TProtocoloTls::Tls1_1: versao = static_cast<long>(CURL_SSLVERSION_TLSv1_1) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_1); break;
    case TProtocoloTls::Tls1_2: versao = static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2); break;
    case TProtocoloTls::Negociado: break;
    }
    curl_easy_setopt(c, CURLOPT_SSLVERSION, versao);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &fContextoSsl);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &ctx);
    // A fresh connection per post: the TLS context callback runs for every handshake.
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // With no session cache every handshake is a full one, built from fContextoSsl's settings.
    curl_easy_setopt(c, CURLOPT_SSL_SESSIONID_CACHE, 0L);

    // A TimeOut of 0 sets neither the connect time-out nor the progress callback, leaving
    // libcurl's own defaults.
    if (req.TimeOut > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.TimeOut));
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &fProgresso);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ctx);
    }

    // These buffers live until the end of the function, past curl_easy_perform.
    QByteArray proxy, proxyUsuario, proxySenha;
    if (!req.ProxyHost.trimmed().isEmpty()) {
        proxy = req.ProxyHost.trimmed().toUtf8();
        const QString porta = req.ProxyPort.trimmed();
        // Example: host " proxy.local " and port "3128" give "proxy.local:3128"; an empty port or
        // "0" leaves libcurl's default proxy port.
        if (!porta.isEmpty() && porta != QLatin1String("0"))
            proxy += ':' + porta.toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        // The tunnel sends CONNECT, so TLS runs end to end with the server through the proxy.
        curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!req.ProxyUser.isEmpty()) {
            proxyUsuario = req.ProxyUser.toUtf8();
            proxySenha = req.ProxyPass.toUtf8();
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUsuario.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxySenha.constData());
            // CURLAUTH_ANY lets libcurl pick whichever method the proxy offers.
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        }
    }
    // Without a proxy setting libcurl applies the standard https_proxy / no_proxy variables.

    CURLcode codigo;
    {
        // Posts of every component of the process go one after the other.
        std::lock_guard<std::mutex> trava(fTravaEnvio());
        // The clock starts after the lock is taken, so time spent waiting behind another post does
        // not count toward the idle limit.
        ctx.Relogio.start();
        codigo = curl_easy_perform(c);
    }

    long status = 0;
    // Read even on failure, so a time-out after the headers still records the status; 0 means no
    // status was received.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resposta.HTTPResultCode = static_cast<int>(status);
    resposta.RetryAfterSegundos = ctx.RetryAfter;

    if (codigo != CURLE_OK || ctx.Excedeu) {
        // The size limit is checked first because the aborted write also leaves a non-OK code that
        // fNumeroErro cannot explain.
        if (ctx.Excedeu) {
            resposta.InternalErrorCode = codigo;
            throw falhar(QStringLiteral("Resposta do servidor maior que %1 bytes")
                             .arg(req.TamanhoMaximoResposta));
        }
        if (ctx.NaoSuporta) {
            resposta.InternalErrorCode = codigo;
            throw falhar(QStringLiteral("%1, não suporta %2")
                             .arg(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)), req.NomeSSLType));
        }
        const int numero = fNumeroErro(codigo, ctx);
        if (numero) {
            resposta.InternalErrorCode = numero;
            QString texto = fTextoErroTransporte(numero);
            if (!ctx.TextoContexto.isEmpty())
                texto += QStringLiteral("\r\n") + ctx.TextoContexto;
            throw falhar(texto);
        }
        // An unmapped code is reported with libcurl's own number; the error buffer's detail is
        // preferred over the generic curl_easy_strerror text.
        resposta.InternalErrorCode = codigo;
        const QString detalhe = erroCurl[0] ? QString::fromUtf8(erroCurl)
                                            : QString::fromUtf8(curl_easy_strerror(codigo));
        throw falhar(QStringLiteral("Erro: %1 - %2").arg(static_cast<int>(codigo)).arg(detalhe));
    }

    if (!req.CorpoEmQualquerStatus && (status < 200 || status > 202)) {
        // The body of a failed post is not kept; the status line tells what happened.
        // "HTTP/1.1 500 Internal Server Error": the reason phrase after the code.
        const QList<QByteArray> partes = ctx.LinhaStatus.split(' ');
        // An HTTP/2 status line such as "HTTP/2 500" has no reason phrase and gives an empty text;
        // the status still appears in the exception's Erro HTTP field.
        const QByteArray motivo = partes.size() > 2 ? partes.mid(2).join(' ') : QByteArray();
        throw falhar(QString::fromUtf8(motivo));
    }

    resposta.Corpo = std::move(ctx.Corpo);
    // ultima gets the codes and Retry-After but never the body, which only the return value
    // carries.
    if (ultima)
        *ultima = {QByteArray(), resposta.HTTPResultCode, resposta.InternalErrorCode, resposta.RetryAfterSegundos};
    return resposta;
}
