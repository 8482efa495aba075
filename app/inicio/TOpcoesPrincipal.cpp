/*
 * Parses the main program's arguments into a TOpcoesPrincipal and turns each parser failure into a
 * Portuguese message that names the option as the user typed it. All values are built in a local
 * copy and assigned to opcoes only after every check passes. On false, the caller's struct is
 * therefore left unchanged.
 */
#include "app/inicio/TOpcoesPrincipal.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <utility>

namespace {

bool fInteiro(const QString &texto, int *valor)
{
    bool certo = false;
    const int n = texto.toInt(&certo);
    // Zero, negatives and non-numbers are refused, so `--empresas 0` is an error; valor is written
    // only on success.
    if (!certo || n < 1)
        return false;
    *valor = n;
    return true;
}

// The option as it was written ("--servidor", "-x"), for the message.
QString fNomeDado(const QStringList &argumentos, const QString &nome)
{
    // Matches `--nome`, `-nome` and `--nome=valor`. section() cuts at '=', so `--notas=x` is
    // reported as `--notas`. When nothing matches, the long form is used.
    for (const QString &a : argumentos)
        if (a == QString(QLatin1String("--") + nome) || a == QString(QLatin1Char('-') + nome)
            || a.startsWith(QString(QLatin1String("--") + nome + QLatin1Char('='))))
            return a.section(QLatin1Char('='), 0, 0);
    return QLatin1String("--") + nome;
}

} // namespace

QString TOpcoesPrincipal::fPastaPadrao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/CorvexReinf/Database/");
}

QString TOpcoesPrincipal::fUso()
{
    return QStringLiteral("Uso: corvex-reinf [--pasta PASTA] [--empresas N] [--notas N]\n"
                          "  --pasta PASTA   pasta do banco KEMPA.GDB (padrão: %1)\n"
                          "  --empresas N    matrizes do banco de demonstração criado quando falta (padrão: 12)\n"
                          "  --notas N       notas de serviço desse banco (padrão: 2000)")
        .arg(fPastaPadrao());
}

bool TOpcoesPrincipal::fLer(const QStringList &argumentos, TOpcoesPrincipal *opcoes, QString *erro)
{
    QCommandLineParser leitor;
    // A single-dash word such as `-pasta` is read as the long option instead of as a group of
    // one-letter options.
    leitor.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ajuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption pasta(QStringLiteral("pasta"), QString(), QStringLiteral("PASTA"));
    const QCommandLineOption empresas(QStringLiteral("empresas"), QString(), QStringLiteral("N"));
    const QCommandLineOption notas(QStringLiteral("notas"), QString(), QStringLiteral("N"));
    leitor.addOptions({ajuda, pasta, empresas, notas});
    // The parser takes the program's name first.
    if (!leitor.parse(QStringList{QStringLiteral("corvex-reinf")} + argumentos)) {
        // With no unknown names, the message quotes the last argument: `--pasta` with nothing
        // after it gives `Falta o valor de --pasta`.
        const QStringList desconhecidas = leitor.unknownOptionNames();
        // Otherwise the one error left is a value missing after the last option.
        *erro = !desconhecidas.isEmpty()
                    ? QStringLiteral("Opção desconhecida: %1").arg(fNomeDado(argumentos, desconhecidas.first()))
                    : QStringLiteral("Falta o valor de %1").arg(argumentos.isEmpty() ? QString() : argumentos.last());
        return false;
    }
    // No positional arguments are accepted; the first one is reported as if it were an unknown
    // option.
    if (!leitor.positionalArguments().isEmpty()) {
        *erro = QStringLiteral("Opção desconhecida: %1").arg(leitor.positionalArguments().first());
        return false;
    }
    TOpcoesPrincipal lidas;
    lidas.Pasta = fPastaPadrao();
    lidas.Ajuda = leitor.isSet(ajuda);
    if (leitor.isSet(pasta)) {
        const QString valor = leitor.value(pasta);
        if (valor.trimmed().isEmpty()) {
            *erro = QStringLiteral("Informe a pasta do banco.");
            return false;
        }
        // A relative folder is resolved against the current directory, and the trailing slash
        // keeps the rule stated for Pasta.
        lidas.Pasta = QDir(valor).absolutePath() + QLatin1Char('/');
    }
    // destino points into lidas, so an option that is not given keeps its default of 12 or 2000.
    for (const auto &[opcao, destino] : {std::pair{&empresas, &lidas.Empresas}, std::pair{&notas, &lidas.Notas}}) {
        if (leitor.isSet(*opcao) && !fInteiro(leitor.value(*opcao), destino)) {
            *erro = QStringLiteral("Valor inválido para --%1: %2").arg(opcao->names().first(), leitor.value(*opcao));
            return false;
        }
    }
    *opcoes = lidas;
    return true;
}
