#include "app/inicio/TMensagensConsole.h"
#include "app/inicio/TOpcoesPrincipal.h"
#include "app/inicio/TTarefaPrincipal.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// corvex-reinf. For now its main job runs without windows: the demo database on the
// embedded engine, opened as the login opens it, and a report of what it holds.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("CORVEX Reinf"));
    TMensagensConsole console;
    pDefinirMensagens(&console);

    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    TOpcoesPrincipal opcoes;
    QString erro;
    QTextStream saida(stdout);
    if (!TOpcoesPrincipal::fLer(argumentos, &opcoes, &erro)) {
        std::fprintf(stderr, "%s\n%s\n", erro.toUtf8().constData(), TOpcoesPrincipal::fUso().toUtf8().constData());
        return 2;
    }
    if (opcoes.Ajuda) {
        saida << TOpcoesPrincipal::fUso() << '\n';
        return 0;
    }
    const int status = TTarefaPrincipal::fExecutar(opcoes, saida);
    pDefinirMensagens(nullptr);
    return status;
}
