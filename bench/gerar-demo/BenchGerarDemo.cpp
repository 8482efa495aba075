// Writes a large demo database in a temporary folder and prints how fast each
// part went: bench_gerar_demo [head offices] [invoices] (default 300 and 300000).
#include "erp/demo/GeradorDemo.h"
#include "erp/demo/SegredosDemo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    TOpcoesDemo opcoes;
    // Absent arguments take the defaults. toInt gives 0 for non-numeric text, and qMax raises zero
    // or negative values to 1.
    opcoes.Empresas = argumentos.size() > 1 ? qMax(1, argumentos.at(1).toInt()) : 300;
    opcoes.Notas = argumentos.size() > 2 ? qMax(1, argumentos.at(2).toInt()) : 300000;
    opcoes.GravacaoSincrona = false;

    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fprintf(stderr, "pasta temporária: %s\n", qPrintable(pasta.errorString()));
        return 1;
    }
    // The benchmark's own secrets file: the real one is never touched.
    qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(pasta.filePath(QStringLiteral("segredos.ini"))));
    QString erro;
    // Must run after the variable above, so the demo secrets are written into the temporary file.
    if (!TSegredosDemo::fGarantir(nullptr, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }

    QElapsedTimer relogio;
    relogio.start();
    TResumoDemo resumo;
    if (!TGeradorDemo::fGerar(pasta.filePath(QStringLiteral("banco")), opcoes, &resumo, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    // The total includes creating the database and schema, while resumo.Milissegundos counts only
    // the data, so the two printed times differ by that setup.
    const double total = relogio.elapsed() / 1000.0;
    const double dados = resumo.Milissegundos / 1000.0;
    std::printf("gerar-demo: %d matrizes, %d notas\n", opcoes.Empresas, opcoes.Notas);
    std::printf("  linhas gravadas: %lld\n", static_cast<long long>(resumo.Total));
    // The rate is guarded so that a data time of 0 prints 0 rather than dividing by zero.
    std::printf("  dados: %.2f s, %.0f linhas/s\n", dados, dados > 0 ? resumo.Total / dados : 0.0);
    std::printf("  com criação do banco e do esquema: %.2f s\n", total);
    std::printf("  notas por segundo: %.0f\n", dados > 0 ? opcoes.Notas / dados : 0.0);
    return 0;
}
