/*
 * Turns termination signals into a call made from the event loop, using a socket pair. The handler
 * writes a byte into one end. A QSocketNotifier on the other end wakes the loop, which drains the
 * socket and calls the stored function. The pair and the previous handlers are file-level globals,
 * so only one object can hold them at a time.
 */
#include "screens/principal/SinaisEncerramento.h"

#include "common/Mensagens.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The pair the handler writes into and the loop reads from: a write is all a handler
// may safely do.
std::array<int, 2> g_par{-1, -1};
constexpr std::array<int, 3> Sinais{SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, Sinais.size()> g_anteriores{};

extern "C" void pAoSinal(int)
{
    const char byte = 1;
    // The socket is non-blocking, so a full buffer only drops this byte; the bytes already waiting
    // still wake the loop.
    [[maybe_unused]] const auto escrito = ::write(g_par[0], &byte, 1);
}

} // namespace

TSinaisEncerramento::TSinaisEncerramento(std::function<void()> aoReceber, QObject *pai)
    : QObject(pai), m_aoReceber(std::move(aoReceber))
{
    // An open pair (g_par[0] >= 0) means another object holds it. The constructor then reports,
    // leaves the handlers as they are and keeps m_instalado false.
    if (g_par[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_par.data()) != 0) {
        pMostrarErro(QStringLiteral("Não foi possível preparar o encerramento do programa por sinal."));
        return;
    }
    m_aviso = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, [this] {
        char lidos[16];
        // Reads until the socket is empty, so a burst of signals gives a single call and the
        // notifier does not fire again for old bytes.
        while (::read(g_par[1], lidos, sizeof lidos) > 0) {
        }
        if (m_aoReceber)
            m_aoReceber();
    });
    struct sigaction acao = {};
    acao.sa_handler = pAoSinal;
    sigemptyset(&acao.sa_mask);
    // SA_RESTART makes a system call interrupted by one of these signals resume instead of
    // failing.
    acao.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Sinais.size(); ++i)
        ::sigaction(Sinais[i], &acao, &g_anteriores[i]);
    m_instalado = true;
}

TSinaisEncerramento::~TSinaisEncerramento()
{
    if (!m_instalado)
        return;
    for (std::size_t i = 0; i < Sinais.size(); ++i)
        ::sigaction(Sinais[i], &g_anteriores[i], nullptr);
    delete m_aviso;
    ::close(g_par[0]);
    ::close(g_par[1]);
    // Back to -1, so a later object can create a new pair.
    g_par = {-1, -1};
}
