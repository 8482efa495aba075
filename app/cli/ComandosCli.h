#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The commands of corvex-reinf-cli. Each command lives in its own file (cmd_gerar.cpp,
// ...) and registers itself at start-up, so adding one touches nothing else.
struct TComandoCli
{
    QString Nome;    // "gerar"
    QString Uso;     // one line of usage, shown by the dispatcher
    // Runs with the arguments after the command's name; returns the exit status.
    std::function<int(const QStringList &argumentos)> Executar;
};

const std::vector<TComandoCli> &fComandosCli();
bool fRegistrarComandoCli(TComandoCli comando);

// Writes a line to standard output / standard error (UTF-8).
void pSaida(const QString &linha);
void pErro(const QString &linha);
