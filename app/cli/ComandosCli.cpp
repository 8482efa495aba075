/*
 * Keeps one process-wide list of the registered commands and writes single lines as UTF-8 to
 * standard output or standard error, flushing after each line.
 */
#include "app/cli/ComandosCli.h"

#include <cstdio>

namespace {
std::vector<TComandoCli> &fRegistro()
{
    // A function-local static is built on its first call, so registrations made during other
    // files' static initialisation find the list ready.
    static std::vector<TComandoCli> comandos;
    return comandos;
}
} // namespace

const std::vector<TComandoCli> &fComandosCli()
{
    return fRegistro();
}

bool fRegistrarComandoCli(TComandoCli comando)
{
    fRegistro().push_back(std::move(comando));
    return true;
}

void pSaida(const QString &linha)
{
    std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void pErro(const QString &linha)
{
    std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}
