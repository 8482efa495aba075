#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib { class SSLServer; }

// A small HTTPS server on 127.0.0.1 for the transport tests, with the test CA's service
// certificate; it demands a client certificate of the test CA. It records what the last
// request carried and answers as the test tells it.
class ServidorHttpsTeste
{
public:
    struct TOpcoes
    {
        bool SomenteTls12 = false;
        bool ExigirCertificadoCliente = true;
    };
    struct TResposta
    {
        int Status = 200;
        std::string Corpo;
        int EsperaMs = 0;  // delay before answering (ended early when the server stops)
    };
    struct TRecebido
    {
        std::string Caminho;
        std::map<std::string, std::string> Cabecalhos;
        std::string Corpo;
        std::string SujeitoCliente;  // subject of the client certificate
        int Contagem = 0;
    };

    explicit ServidorHttpsTeste(TOpcoes opcoes);
    ServidorHttpsTeste() : ServidorHttpsTeste(TOpcoes{}) {}
    ~ServidorHttpsTeste();

    void pResponder(TResposta resposta);
    TRecebido fRecebido() const;
    int Porta() const { return FPorta; }
    QString fUrl(const QString &caminho = QStringLiteral("/servico")) const;

private:
    std::unique_ptr<httplib::SSLServer> FServidor;
    std::thread FThread;
    int FPorta = 0;
    mutable std::mutex FTrava;
    TResposta FResposta;
    TRecebido FRecebido;
    std::atomic<bool> FParando{false};
};
