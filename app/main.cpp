#include "app/inicio/TMensagensConsole.h"
#include "app/inicio/TOpcoesPrincipal.h"
#include "app/inicio/TTarefaPrincipal.h"
#include "screens/principal/AplicacaoJanelas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The job without windows: the demo database on the embedded engine, opened as the
// login opens it, and a report of what it holds.
int fExecutarSemJanelas(int argc, char *argv[], const QStringList &argumentos)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("CORVEX Reinf"));
    TMensagensConsole console;
    pDefinirMensagens(&console);
    TOpcoesPrincipal opcoes;
    QString erro;
    QTextStream saida(stdout);
    if (!TOpcoesPrincipal::fLer(argumentos, &opcoes, &erro)) {
        std::fprintf(stderr, "%s\n%s\n", erro.toUtf8().constData(), TOpcoesPrincipal::fUso().toUtf8().constData());
        return 2;
    }
    if (opcoes.Ajuda) {
        saida << TOpcoesPrincipal::fUso() << '\n';
        saida << "Com janelas (quando há uma tela): corvex-reinf [TOKEN]; --sem-janelas força o trabalho acima.\n";
        return 0;
    }
    const int status = TTarefaPrincipal::fExecutar(opcoes, saida);
    pDefinirMensagens(nullptr);
    return status;
}

// A display a person sees: X11, Wayland, or a platform named outright (other than
// the offscreen ones, which nobody sees).
bool fHaTela()
{
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !plataforma.isEmpty();
}

QStringList fArgumentos(int argc, char *argv[])
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return argumentos;
}

} // namespace

// corvex-reinf: the desktop program when there is a display, the job without windows
// otherwise or with --sem-janelas.
int main(int argc, char *argv[])
{
    QStringList argumentos = fArgumentos(argc, argv);
    const bool semJanelas = argumentos.removeAll(QStringLiteral("--sem-janelas")) > 0;
    const bool ajuda = argumentos.contains(QStringLiteral("-h"))
                       || argumentos.contains(QStringLiteral("--help"));
    if (semJanelas || ajuda || !fHaTela())
        return fExecutarSemJanelas(argc, argv, argumentos);

    // Start-up order: the application and its title, the data module, the main
    // window (whose creation runs the login), the message loop.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CORVEX Reinf"));
    return fExecutarJanelas(app, argumentos, TOpcoesPrincipal::fPastaPadrao());
}
