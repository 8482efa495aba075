/*
 * Command-line front end to TGeradorDemo. It checks the sizes and the seed, makes sure the demo
 * secrets exist through TSegredosDemo, and generates the database in the given folder. It then
 * prints each named row count, the total and the rate of rows written.
 */
#include "erp/demo/GeradorDemo.h"
#include "erp/demo/SegredosDemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

void pEscrever(FILE *saida, const QString &texto)
{
    std::fprintf(saida, "%s\n", texto.toLocal8Bit().constData());
}

// Accepts only integers of 1 or more. On rejection *valor is left as it was, and the caller then
// exits.
bool fInteiroPositivo(const QString &texto, int *valor)
{
    bool certo = false;
    const int n = texto.toInt(&certo);
    if (!certo || n < 1)
        return false;
    *valor = n;
    return true;
}

} // namespace

// corvex-reinf-gerar-demo: writes a demo ERP database of the requested size.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvex-reinf-gerar-demo"));

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Cria um banco KEMPA.GDB de demonstração na pasta indicada."));
    opcoes.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta do banco (obrigatória)."),
                                   QStringLiteral("pasta"));
    const QCommandLineOption empresas(QStringLiteral("empresas"), QStringLiteral("Número de matrizes."),
                                      QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption notas(QStringLiteral("notas"), QStringLiteral("Número de notas de serviço."),
                                   QStringLiteral("n"), QStringLiteral("2000"));
    const QCommandLineOption pagamentos(QStringLiteral("pagamentos"),
                                        QStringLiteral("Número de pagamentos e recebimentos com retenção na fonte."),
                                        QStringLiteral("n"), QStringLiteral("600"));
    const QCommandLineOption competencias(QStringLiteral("competencias"),
                                          QStringLiteral("Número de competências com notas (a partir de 201805) e com pagamentos (a partir de 202401)."),
                                          QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption semente(QStringLiteral("semente"), QStringLiteral("Semente dos sorteios."),
                                     QStringLiteral("n"), QStringLiteral("20180501"));
    const QCommandLineOption assincrona(QStringLiteral("sem-gravacao-sincrona"),
                                        QStringLiteral("Deixa a gravação síncrona desligada (bancos descartáveis)."));
    opcoes.addOptions({pasta, empresas, notas, pagamentos, competencias, semente, assincrona});
    opcoes.process(app);

    TOpcoesDemo demo;
    bool sementeValida = false;
    // The seed must fit an unsigned int; a negative or non-numeric value fails the check below.
    demo.Semente = opcoes.value(semente).toUInt(&sementeValida);
    // The folder must be given and every size must be a positive integer. Otherwise the usage line
    // goes to stderr with exit code 2, while failures further on exit with 1.
    if (!opcoes.isSet(pasta) || !fInteiroPositivo(opcoes.value(empresas), &demo.Empresas)
        || !fInteiroPositivo(opcoes.value(notas), &demo.Notas)
        || !fInteiroPositivo(opcoes.value(pagamentos), &demo.Pagamentos)
        || !fInteiroPositivo(opcoes.value(competencias), &demo.Competencias) || !sementeValida) {
        pEscrever(stderr, QStringLiteral("Uso: corvex-reinf-gerar-demo --pasta DIR [--empresas N] [--notas N] "
                                         "[--pagamentos N] [--competencias N] [--semente N] [--sem-gravacao-sincrona]"));
        return 2;
    }
    // Synchronous writing stays on unless the flag is present.
    demo.GravacaoSincrona = !opcoes.isSet(assincrona);

    QString erro;
    // Runs before the database is generated; a failure stops with its message and exit code 1.
    if (!TSegredosDemo::fGarantir(nullptr, &erro)) {
        pEscrever(stderr, erro);
        return 1;
    }
    TResumoDemo resumo;
    if (!TGeradorDemo::fGerar(opcoes.value(pasta), demo, &resumo, &erro)) {
        pEscrever(stderr, erro);
        return 1;
    }
    pEscrever(stdout, QStringLiteral("Banco de demonstração: %1").arg(resumo.Arquivo));
    for (auto it = resumo.Linhas.cbegin(); it != resumo.Linhas.cend(); ++it)
        pEscrever(stdout, QStringLiteral("  %1: %2").arg(it.key(), -10).arg(it.value()));
    const double segundos = resumo.Milissegundos / 1000.0;
    pEscrever(stdout, QStringLiteral("%1 linhas em %2 s (%3 linhas/s)")
                          .arg(resumo.Total)
                          .arg(segundos, 0, 'f', 2)
                          .arg(segundos > 0 ? qint64(resumo.Total / segundos) : resumo.Total));
    return 0;
}
