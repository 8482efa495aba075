#pragma once

#include <functional>

// How long to wait before asking the tax authority again: after a 423 or 429, or while a
// batch is still processing. Each wait doubles the one before, up to a ceiling, and a
// server's Retry-After is respected when it asks for more; there is never a wait of zero,
// so a caller cannot turn it into a tight loop. The wait itself is a function (the
// thread sleeps by default) so a test can count the waits without sleeping through them.
class TPoliticaEspera
{
public:
    using TFuncaoEspera = std::function<void(int milissegundos)>;

    explicit TPoliticaEspera(int primeiraMs = 5000, int maximaMs = 120000, TFuncaoEspera esperar = {});

    // The next wait in milliseconds, counted as a try.
    int fProximaEsperaMs(int retryAfterSegundos = -1);
    // Waits the next wait; returns how long.
    int Esperar(int retryAfterSegundos = -1);
    // Waits a wait already taken from fProximaEsperaMs.
    void pEsperar(int milissegundos) const { FEsperar(milissegundos); }
    // Back to the first wait (after an answer that was not a "later").
    void Reiniciar() { FTentativas = 0; }
    [[nodiscard]] int Tentativas() const { return FTentativas; }
    [[nodiscard]] int PrimeiraMs() const { return FPrimeiraMs; }
    [[nodiscard]] int MaximaMs() const { return FMaximaMs; }

private:
    int FPrimeiraMs;
    int FMaximaMs;
    int FTentativas = 0;
    TFuncaoEspera FEsperar;
};
