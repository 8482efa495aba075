/*
 * Computes waits that double up to a ceiling, raises them to a server's Retry-After, and runs them
 * through a wait function the caller can replace.
 */
#include "reinf/transmission/TPoliticaEspera.h"

#include <QThread>

#include <algorithm>

TPoliticaEspera::TPoliticaEspera(int primeiraMs, int maximaMs, TFuncaoEspera esperar)
    : FPrimeiraMs(std::max(primeiraMs, 1))
    , FMaximaMs(std::max(maximaMs, FPrimeiraMs))
    , FEsperar(std::move(esperar))
{
    if (!FEsperar)
        FEsperar = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

int TPoliticaEspera::fProximaEsperaMs(int retryAfterSegundos)
{
    // With the defaults: 5000 ms on the first try, then 10000, 20000, 40000, 80000, then 120000
    // (160000 capped). The long long keeps the doubling from overflowing.
    long long espera = FPrimeiraMs;
    for (int i = 0; i < FTentativas && espera < FMaximaMs; ++i)
        espera *= 2;
    espera = std::min<long long>(espera, FMaximaMs);
    // The server's own request wins when it asks for more, up to an hour.
    if (retryAfterSegundos > 0)
        espera = std::max<long long>(espera, std::min(retryAfterSegundos, 3600) * 1000LL);
    ++FTentativas;
    return static_cast<int>(espera);
}

int TPoliticaEspera::Esperar(int retryAfterSegundos)
{
    const int ms = fProximaEsperaMs(retryAfterSegundos);
    FEsperar(ms);
    return ms;
}
