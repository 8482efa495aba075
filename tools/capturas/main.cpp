/*
 * Parses the command line and fills rOpcoesCaptura with the demo supervisor's login, the database
 * and destination folders and the optional service files. It then hands them to fCapturarJanelas,
 * whose result becomes the exit code.
 */
#include "tools/capturas/CapturaJanelas.h"

#include "erp/demo/UsuariosDemo.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

// corvex-reinf-capturas: the pictures of the windows for the README, taken on a demo
// database as its supervisor (tools/capturas.sh prepares the database, the local
// Reinf service and the display). Not part of the program people install.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CORVEX Reinf"));

    QCommandLineParser leitor;
    leitor.setApplicationDescription(QStringLiteral("Grava as imagens das janelas do CORVEX Reinf."));
    leitor.addHelpOption();
    const QCommandLineOption destino(QStringLiteral("destino"), QStringLiteral("Pasta das imagens (obrigatória)."),
                                     QStringLiteral("PASTA"));
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta do banco de demonstração (obrigatória)."),
                                   QStringLiteral("PASTA"));
    // The default of 0 means no workbench sends; any other non-negative number names the company
    // whose events are sent.
    const QCommandLineOption empresa(QStringLiteral("empresa-envio"),
                                     QStringLiteral("Empresa cujos eventos a bancada envia (0: sem bancada)."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption servicos(QStringLiteral("servicos"), QStringLiteral("Arquivo de endereços do serviço Reinf."),
                                      QStringLiteral("ARQUIVO"));
    const QCommandLineOption ca(QStringLiteral("ca"), QStringLiteral("Certificado da autoridade do serviço."),
                                QStringLiteral("ARQUIVO"));
    const QCommandLineOption schemas(QStringLiteral("schemas"), QStringLiteral("Pasta dos schemas."),
                                     QStringLiteral("PASTA"));
    leitor.addOptions({destino, pasta, empresa, servicos, ca, schemas});
    leitor.process(app);

    rOpcoesCaptura opcoes;
    bool numero = false;
    opcoes.EmpresaEnvio = leitor.value(empresa).toInt(&numero);
    // A missing destination or database folder, or a company value that is not a non-negative
    // integer, prints the help text to stderr and exits with 2 before any window is opened.
    if (!leitor.isSet(destino) || !leitor.isSet(pasta) || !numero || opcoes.EmpresaEnvio < 0) {
        std::fprintf(stderr, "%s\n", leitor.helpText().toLocal8Bit().constData());
        return 2;
    }
    opcoes.Destino = leitor.value(destino);
    opcoes.PastaBanco = leitor.value(pasta);
    // The database folder always ends with a slash, however it was typed.
    if (!opcoes.PastaBanco.endsWith(QLatin1Char('/')))
        opcoes.PastaBanco += QLatin1Char('/');
    opcoes.Usuario = TUsuariosDemo::fSupervisor();
    opcoes.Senha = TUsuariosDemo::fSenhaSupervisor();
    // These options have no default, so when they are not given they stay empty strings.
    opcoes.Servicos = leitor.value(servicos);
    opcoes.Ca = leitor.value(ca);
    opcoes.Schemas = leitor.value(schemas);
    return fCapturarJanelas(app, opcoes);
}
