/*
 * Runs a cpp-httplib HTTPS server on a free loopback port, in its own thread, for the transport
 * tests. The constructor sets up TLS from the test certificates, installs one POST handler for
 * every path and waits until the accept loop runs. The handler copies each request into FRecebido
 * under FTrava and answers with the FResposta set by pResponder. The destructor raises FParando to
 * cut any delay short, stops the server and joins the thread.
 */
#include "ServidorHttpsTeste.h"

#include "support/CertificadosTeste.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <stdexcept>

ServidorHttpsTeste::ServidorHttpsTeste(TOpcoes opcoes)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    const std::string crt = c.servicoCrt.toStdString();
    const std::string chave = c.servicoChave.toStdString();
    const std::string ca = c.caCrt.toStdString();
    // The lambda captures copies of the paths; returning false makes is_valid() fail below.
    FServidor = std::make_unique<httplib::SSLServer>([=](SSL_CTX &ctx) {
        if (SSL_CTX_use_certificate_chain_file(&ctx, crt.c_str()) != 1
            || SSL_CTX_use_PrivateKey_file(&ctx, chave.c_str(), SSL_FILETYPE_PEM) != 1)
            return false;
        // Pinning both the lowest and the highest version to TLS 1.2 makes clients that offer only
        // older versions fail the handshake.
        if (opcoes.SomenteTls12) {
            SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
            SSL_CTX_set_max_proto_version(&ctx, TLS1_2_VERSION);
        }
        if (opcoes.ExigirCertificadoCliente) {
            if (SSL_CTX_load_verify_locations(&ctx, ca.c_str(), nullptr) != 1)
                return false;
            // FAIL_IF_NO_PEER_CERT makes a client without a certificate fail the handshake instead
            // of passing unverified.
            SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        }
        return true;
    });
    if (!FServidor->is_valid())
        throw std::runtime_error("test HTTPS server: invalid TLS set-up");

    FServidor->Post(".*", [this](const httplib::Request &req, httplib::Response &res) {
        TResposta resposta;
        {
            // The lock covers only the copies, so pResponder and fRecebido never wait through a
            // delay.
            std::lock_guard<std::mutex> trava(FTrava);
            FRecebido.Caminho = req.path;
            FRecebido.Cabecalhos.clear();
            for (const auto &[nome, valor] : req.headers)
                FRecebido.Cabecalhos[nome] = valor;
            FRecebido.Corpo = req.body;
            FRecebido.SujeitoCliente.clear();
            if (req.ssl) {
                // get1 returns a new reference, released by X509_free below.
                if (X509 *cert = SSL_get1_peer_certificate(req.ssl)) {
                    // A subject longer than the buffer is cut to fit.
                    char sujeito[512] = {};
                    X509_NAME_oneline(X509_get_subject_name(cert), sujeito, sizeof sujeito);
                    FRecebido.SujeitoCliente = sujeito;
                    X509_free(cert);
                }
            }
            // The count lets tests tell how many attempts reached the server.
            ++FRecebido.Contagem;
            resposta = FResposta;
        }
        // Sleeps in 50 ms steps so FParando ends a delay within one step; EsperaMs rounds up to a
        // multiple of 50, so 120 ms waits 150.
        for (int espera = 0; espera < resposta.EsperaMs && !FParando; espera += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        res.status = resposta.Status;
        res.set_content(resposta.Corpo, "text/xml; charset=utf-8");
    });
    // Returns the port chosen, or a non-positive value on failure.
    FPorta = FServidor->bind_to_any_port("127.0.0.1");
    if (FPorta <= 0)
        throw std::runtime_error("test HTTPS server: cannot bind");
    FThread = std::thread([this] { FServidor->listen_after_bind(); });
    // stop() before the accept loop runs would be lost and leave the loop running forever.
    while (!FServidor->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidorHttpsTeste::~ServidorHttpsTeste()
{
    // Set before stop(), so a handler inside its delay loop leaves within 50 ms and the join does
    // not wait out the whole delay.
    FParando = true;
    FServidor->stop();
    if (FThread.joinable())
        FThread.join();
}

void ServidorHttpsTeste::pResponder(TResposta resposta)
{
    std::lock_guard<std::mutex> trava(FTrava);
    FResposta = std::move(resposta);
}

ServidorHttpsTeste::TRecebido ServidorHttpsTeste::fRecebido() const
{
    std::lock_guard<std::mutex> trava(FTrava);
    return FRecebido;
}

QString ServidorHttpsTeste::fUrl(const QString &caminho) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(FPorta).arg(caminho);
}
