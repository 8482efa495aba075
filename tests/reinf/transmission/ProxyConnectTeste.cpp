/*
 * A blocking CONNECT proxy for tests: the constructor binds an ephemeral loopback port and starts
 * one worker thread that polls it every 100 ms, so the stop flag set by the destructor is noticed,
 * and serves one client at a time. pAtender reads the request header, records the request line and
 * the Proxy-Authorization value under FTrava for the getters called from the test thread, then
 * answers 407, 403, 502 or 200 and relays bytes both ways through pRepassar. FTuneis counts only
 * tunnels that reached their target.
 */
#include "ProxyConnectTeste.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// send may write only part of the text, hence the loop; MSG_NOSIGNAL turns a closed peer into an
// error instead of SIGPIPE, and any error ends sending silently.
void pEnviarTudo(int fd, const std::string &texto)
{
    size_t feito = 0;
    while (feito < texto.size()) {
        const ssize_t n = ::send(fd, texto.data() + feito, texto.size() - feito, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        feito += static_cast<size_t>(n);
    }
}

// Copies whichever side is readable to the other; POLLHUP and POLLERR make recv return 0 or fail,
// which ends the relay, as do a short send and 10 seconds with no traffic.
void pRepassar(int a, int b)
{
    char buffer[16384];
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, 10000) <= 0)
            return;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            if (::send(fds[1 - i].fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n)
                return;
        }
    }
}

} // namespace

ProxyConnectTeste::ProxyConnectTeste(std::string usuario, std::string senha)
    : FUsuario(std::move(usuario))
    , FSenha(std::move(senha))
{
    // sin_port is left at zero so the kernel picks a free port, which getsockname reads back
    // below.
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0
        || ::listen(FSocket, 8) != 0
        || ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        throw std::runtime_error("test proxy: cannot listen");
    FPorta = ntohs(endereco.sin_port);
    FThread = std::thread([this] {
        while (!FParando) {
            pollfd fd{FSocket, POLLIN, 0};
            // The 100 ms timeout bounds how long the loop takes to see FParando.
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            const int cliente = ::accept(FSocket, nullptr, nullptr);
            if (cliente < 0)
                continue;
            // Clients are served one after another: a second connection waits in the backlog of 8
            // until the current tunnel ends.
            pAtender(cliente);
            ::close(cliente);
        }
    });
}

// join can wait for a tunnel still being relayed, up to its 10-second idle timeout.
ProxyConnectTeste::~ProxyConnectTeste()
{
    FParando = true;
    if (FThread.joinable())
        FThread.join();
    ::close(FSocket);
}

std::string ProxyConnectTeste::fUltimoConnect() const
{
    std::lock_guard<std::mutex> trava(FTrava);
    return FConnect;
}

std::string ProxyConnectTeste::fUltimaAutorizacao() const
{
    std::lock_guard<std::mutex> trava(FTrava);
    return FAutorizacao;
}

void ProxyConnectTeste::pAtender(int cliente)
{
    std::string pedido;
    char c;
    // One byte at a time, so nothing past the blank line is consumed: bytes the client sends right
    // after the header stay in the socket for the relay.
    while (pedido.find("\r\n\r\n") == std::string::npos && pedido.size() < 16384) {
        if (::recv(cliente, &c, 1, 0) != 1)
            return;
        pedido += c;
    }
    const std::string linha = pedido.substr(0, pedido.find("\r\n"));
    std::string autorizacao;
    const std::string chave = "\r\nProxy-Authorization: ";
    const size_t p = pedido.find(chave);
    if (p != std::string::npos)
        autorizacao = pedido.substr(p + chave.size(), pedido.find("\r\n", p + 2) - p - chave.size());
    {
        std::lock_guard<std::mutex> trava(FTrava);
        FConnect = linha;
        FAutorizacao = autorizacao;
    }
    // For user "u" and password "p" the expected header value is "Basic dTpw".
    const std::string esperado = "Basic "
        + QByteArray::fromStdString(FUsuario + ":" + FSenha).toBase64().toStdString();
    // An empty user means no credentials are demanded.
    if (!FUsuario.empty() && autorizacao != esperado) {
        pEnviarTudo(cliente, "HTTP/1.1 407 Proxy Authentication Required\r\n"
                             "Proxy-Authenticate: Basic realm=\"teste\"\r\nContent-Length: 0\r\n"
                             "Connection: close\r\n\r\n");
        return;
    }
    // "CONNECT host:port HTTP/1.1": only tunnels to this machine are relayed.
    const size_t inicio = linha.find(' ');
    const size_t fim = linha.find(' ', inicio + 1);
    const std::string alvo = linha.substr(inicio + 1, fim - inicio - 1);
    const size_t doisPontos = alvo.rfind(':');
    if (linha.rfind("CONNECT ", 0) != 0 || doisPontos == std::string::npos
        || alvo.substr(0, doisPontos) != "127.0.0.1") {
        pEnviarTudo(cliente, "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    const int destino = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is the text after the last colon; the connection always goes to loopback.
    endereco.sin_port = htons(static_cast<uint16_t>(std::stoi(alvo.substr(doisPontos + 1))));
    if (destino < 0 || ::connect(destino, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0) {
        pEnviarTudo(cliente, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        if (destino >= 0)
            ::close(destino);
        return;
    }
    // Counted before the 200 answer is sent, once the target has accepted.
    ++FTuneis;
    pEnviarTudo(cliente, "HTTP/1.1 200 Connection established\r\n\r\n");
    pRepassar(cliente, destino);
    ::close(destino);
}
