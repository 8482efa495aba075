/*
 * Runs the command named by the first argument with the remaining arguments. A std::exception
 * thrown by the command is printed to standard error and gives exit status 1. When the name is
 * missing or matches no command, usage lines for every command are printed in name order.
 */
#include "app/cli/ComandosCli.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

// corvex-reinf-cli: the Reinf documents and services without the database. It links
// only the engine.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvex-reinf-cli"));

    QStringList argumentos = QCoreApplication::arguments();
    // Drops the program's own path, so the command name comes first.
    argumentos.removeFirst();
    const QString nome = argumentos.isEmpty() ? QString() : argumentos.takeFirst();

    std::vector<TComandoCli> comandos = fComandosCli();
    // Sorting only orders the usage lines; the lookup below still takes the first command whose
    // name matches.
    std::sort(comandos.begin(), comandos.end(),
              [](const TComandoCli &a, const TComandoCli &b) { return a.Nome < b.Nome; });
    for (const TComandoCli &comando : comandos) {
        if (comando.Nome != nome)
            continue;
        try {
            return comando.Executar(argumentos);
        } catch (const std::exception &e) {
            pErro(QString::fromUtf8(e.what()));
            return 1;
        }
    }

    pErro(nome.isEmpty() ? QStringLiteral("Informe um comando.")
                         : QStringLiteral("Comando desconhecido: %1").arg(nome));
    pErro(QStringLiteral("Uso:"));
    for (const TComandoCli &comando : comandos)
        pErro(QStringLiteral("  corvex-reinf-cli ") + comando.Uso);
    return 1;
}
