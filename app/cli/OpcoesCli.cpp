/*
 * Helpers shared by the commands. One parses a command's arguments against options the caller has
 * added to the parser. The others turn option text into a layout version, a contributor type, a
 * moment, a password or the schema folder. Every refusal is thrown as std::runtime_error with a
 * message quoting the bad value.
 */
#include "app/cli/OpcoesCli.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <stdexcept>

namespace {
[[noreturn]] void pFalhar(const QString &mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}
} // namespace

void pAnalisarOpcoes(QCommandLineParser &parser, const QStringList &argumentos,
                     const QList<QCommandLineOption> &obrigatorias)
{
    // A single-dash word such as -pfx is read as the long option --pfx, not as -p -f -x.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // QCommandLineParser takes the first element as the program name, so the application name is
    // put before the arguments that follow the command's name.
    if (!parser.parse(QStringList{QCoreApplication::applicationName()} + argumentos))
        pFalhar(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        pFalhar(QStringLiteral("Argumento inesperado: %1").arg(parser.positionalArguments().first()));
    // A required option given only as spaces counts as missing; the message uses the option's
    // first name.
    for (const QCommandLineOption &opcao : obrigatorias)
        if (!parser.isSet(opcao) || parser.value(opcao).trimmed().isEmpty())
            pFalhar(QStringLiteral("Informe --%1").arg(opcao.names().first()));
}

TVersaoReinf fVersaoDaOpcao(const QString &valor, TVersoesCli aceitas)
{
    bool encontrado = false;
    const TVersaoReinf versao = fValorDoCodigo<TVersaoReinf>(valor, &encontrado);
    const bool leiaute2 = aceitas == TVersoesCli::AteLeiaute2;
    // Refused cases are an unknown code, v1_02_00 in every case, and a layout-2 version unless
    // aceitas is AteLeiaute2; for example, "2_01_02" passes only with AteLeiaute2.
    if (!encontrado || versao == TVersaoReinf::v1_02_00 || (!leiaute2 && fLeiaute2(versao)))
        pFalhar(leiaute2 ? QStringLiteral("Versão inválida: %1 (use 1_03_00, 1_03_02 ou 2_01_02)").arg(valor)
                         : QStringLiteral("Versão inválida: %1 (use 1_03_00 ou 1_03_02)").arg(valor));
    return versao;
}

TContribuinte fContribuinteDaOpcao(const QString &valor)
{
    bool encontrado = false;
    const TContribuinte tipo = fValorDoCodigo<TContribuinte>(valor, &encontrado);
    if (!encontrado)
        pFalhar(QStringLiteral("Tipo de contribuinte inválido: %1 (use juridica, orgao ou fisica)").arg(valor));
    return tipo;
}

QDateTime fMomentoDaOpcao(const QString &valor)
{
    // The format is strict: a literal T, seconds required and no zone, so a space in place of T or
    // missing seconds makes the value invalid.
    const QDateTime momento = QDateTime::fromString(valor, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!momento.isValid())
        pFalhar(QStringLiteral("Momento inválido: %1 (use AAAA-MM-DDTHH:MM:SS)").arg(valor));
    return momento;
}

QByteArray fSenhaDaOpcao(const QCommandLineParser &parser, const QCommandLineOption &senha)
{
    // An unset variable gives an empty password rather than an error.
    if (!parser.isSet(senha))
        return qgetenv("CORVEX_REINF_SENHA");
    if (parser.value(senha) == QLatin1String("-")) {
        QTextStream entrada(stdin);
        return entrada.readLine().toUtf8();
    }
    return parser.value(senha).toUtf8();
}

QString fPastaSchemasInstalada()
{
    const QString aoLado = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Schemas_Reinf"));
    if (QDir(aoLado).exists())
        return aoLado;
    // The macro is fixed at compile time and is used only when no Schemas_Reinf folder exists
    // beside the executable.
    return QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR);
}
