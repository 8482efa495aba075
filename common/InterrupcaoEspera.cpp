#include "common/InterrupcaoEspera.h"

#include <signal.h>

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> SinalRecebido{0};

void pRegistrarSinal(int sinal)
{
    SinalRecebido.store(sinal);
}

constexpr int Sinais[] = {SIGTERM, SIGINT};
struct sigaction AcoesAnteriores[2];
int Capturas = 0;

} // namespace

namespace InterrupcaoEspera {

TCaptura::TCaptura()
{
    if (Capturas++ > 0)
        return;
    struct sigaction acao {};
    acao.sa_handler = pRegistrarSinal;
    sigemptyset(&acao.sa_mask);
    for (int i = 0; i < 2; ++i)
        sigaction(Sinais[i], &acao, &AcoesAnteriores[i]);
}

TCaptura::~TCaptura()
{
    if (--Capturas > 0)
        return;
    for (int i = 0; i < 2; ++i)
        sigaction(Sinais[i], &AcoesAnteriores[i], nullptr);
}

bool fPedida()
{
    return SinalRecebido.load() != 0;
}

void pEncerrarSePedida()
{
    const int sinal = SinalRecebido.load();
    if (sinal == 0 || Capturas > 0)
        return;
    // The signal's default action: the action in force outside the wait may be a
    // library's that only records it (the embedded database engine's), and the user
    // asked for the program to end.
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

} // namespace InterrupcaoEspera
