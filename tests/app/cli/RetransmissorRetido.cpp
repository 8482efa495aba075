/*
 * Relays TCP connections from a kernel-chosen loopback port to the service port on loopback,
 * copying bytes both ways on one thread per connection. The state file's contents are read once at
 * construction. Once a service reply arrives after those contents have changed, that reply and
 * every later one are dropped rather than forwarded, while client data keeps flowing. FRetido is a
 * member, so this holds across all connections. The destructor sets FParar, which the 100 ms poll
 * loops notice, then joins the accept thread, which in turn joins each relay thread.
 */
#include "RetransmissorRetido.h"

#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

QByteArray fLer(const QString &arquivo)
{
    QFile f(arquivo);
    // An unreadable or missing file yields an empty array, so a file that is missing both times
    // counts as unchanged.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

sockaddr_in fEndereco(quint16 porta)
{
    sockaddr_in e{};
    e.sin_family = AF_INET;
    e.sin_port = htons(porta);
    e.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return e;
}

} // namespace

TRetransmissorRetido::TRetransmissorRetido(quint16 portaServico, QString arquivoEstado)
    : FPortaServico(portaServico)
    , FArquivoEstado(std::move(arquivoEstado))
    , FEstadoInicial(fLer(FArquivoEstado))
{
    FEscuta = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in e = fEndereco(0);
    // On failure no accept thread is started, so the destructor's joinable check skips the join.
    if (FEscuta < 0 || ::bind(FEscuta, reinterpret_cast<sockaddr *>(&e), sizeof e) != 0 || ::listen(FEscuta, 8) != 0)
        return;
    socklen_t tamanho = sizeof e;
    ::getsockname(FEscuta, reinterpret_cast<sockaddr *>(&e), &tamanho);
    // Binding to port 0 lets the kernel pick a free port, and getsockname reads it back into
    // FPorta for clients.
    FPorta = ntohs(e.sin_port);
    FLinha = std::thread([this] {
        std::vector<std::thread> atendimentos;
        while (!FParar) {
            pollfd p{FEscuta, POLLIN, 0};
            // The timeout lets the loop recheck FParar, so the destructor's join ends within about
            // 100 ms.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int cliente = ::accept(FEscuta, nullptr, nullptr);
            if (cliente >= 0)
                atendimentos.emplace_back([this, cliente] { pAtender(cliente); });
        }
        for (std::thread &t : atendimentos)
            t.join();
    });
}

TRetransmissorRetido::~TRetransmissorRetido()
{
    FParar = true;
    if (FLinha.joinable())
        FLinha.join();
    if (FEscuta >= 0)
        ::close(FEscuta);
}

// The file is read again on every call, which costs one file read per service reply until
// retention starts.
bool TRetransmissorRetido::fEstadoMudou() const { return fLer(FArquivoEstado) != FEstadoInicial; }

void TRetransmissorRetido::pAtender(int cliente)
{
    const int servico = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in e = fEndereco(FPortaServico);
    // If the service cannot be reached, the client connection is closed at once.
    if (servico < 0 || ::connect(servico, reinterpret_cast<sockaddr *>(&e), sizeof e) != 0) {
        ::close(cliente);
        if (servico >= 0)
            ::close(servico);
        return;
    }
    char bloco[16384];
    bool aberto = true;
    while (aberto && !FParar) {
        pollfd p[2] = {{cliente, POLLIN, 0}, {servico, POLLIN, 0}};
        if (::poll(p, 2, 100) <= 0)
            continue;
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(cliente, bloco, sizeof bloco);
            // End of stream, a read error or a short write ends the relay for this connection.
            aberto = n > 0 && ::write(servico, bloco, size_t(n)) == n;
        }
        if (aberto && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::read(servico, bloco, sizeof bloco);
            // The service has taken a batch: its answer stays here.
            if (n > 0 && (FRetido || fEstadoMudou()))
                FRetido = true;
            else
                aberto = n > 0 && ::write(cliente, bloco, size_t(n)) == n;
        }
    }
    ::close(servico);
    ::close(cliente);
}
