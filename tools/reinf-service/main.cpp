// corvex-reinf-servico: the local stand-in for the tax authority's Reinf services.
// Prints "porta=N" and "url=https://127.0.0.1:N" once it answers, then runs until
// SIGINT or SIGTERM.
#include "tools/reinf-service/ServicoReinfLocal.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <pthread.h>

int main(int argc, char **argv)
{
    using namespace ServicoReinf;
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    if (!argumentos.empty() && (argumentos.front() == "--help" || argumentos.front() == "-h")) {
        std::cout << OpcoesServico::fUso();
        return 0;
    }
    // Signals wait for the main thread only: every other thread starts with them blocked.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    try {
        ServicoReinfLocal servico(OpcoesServico::fLer(argumentos));
        const int porta = servico.fIniciar();
        std::cout << "porta=" << porta << "\nurl=" << servico.fUrlBase() << std::endl;
        int sinal = 0;
        sigwait(&sinais, &sinal);
        servico.fParar();
        return 0;
    } catch (const std::invalid_argument &e) {
        std::cerr << "corvex-reinf-servico: " << e.what() << "\n" << OpcoesServico::fUso();
        return 2;
    } catch (const std::exception &e) {
        std::cerr << "corvex-reinf-servico: " << e.what() << "\n";
        return 1;
    }
}
