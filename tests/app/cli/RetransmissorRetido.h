#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

// A TCP relay on 127.0.0.1 in front of the local Reinf service, for the test of a client
// killed after its post: bytes go through both ways untouched (the TLS session is the
// client's and the service's) until the service's state file changes, i.e. the service
// has taken a batch; from then on nothing more reaches the client, which is left waiting
// for the answer to its post.
class TRetransmissorRetido
{
public:
    TRetransmissorRetido(quint16 portaServico, QString arquivoEstado);
    ~TRetransmissorRetido();
    TRetransmissorRetido(const TRetransmissorRetido &) = delete;
    TRetransmissorRetido &operator=(const TRetransmissorRetido &) = delete;

    [[nodiscard]] quint16 Porta() const { return FPorta; }
    // Whether an answer of the service was held back.
    [[nodiscard]] bool fRetido() const { return FRetido; }

private:
    void pAtender(int cliente);
    [[nodiscard]] bool fEstadoMudou() const;

    quint16 FPortaServico;
    QString FArquivoEstado;
    QByteArray FEstadoInicial;
    int FEscuta = -1;
    quint16 FPorta = 0;
    std::atomic<bool> FParar{false};
    std::atomic<bool> FRetido{false};
    std::thread FLinha;
};
