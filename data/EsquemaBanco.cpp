/*
 * Reads the SQL scripts compiled into the program's resources and hands them to TDm. fScripts
 * lists the scripts by name, fLinhas reads one as UTF-8 lines, and fCriarEsquema splits each
 * script into statements, runs them and gathers the failures per script. fTabelas scans the same
 * lines for CREATE TABLE, and fLinhasAtualizacao gives the lines of the scripts listed for
 * rerunning on existing databases.
 */
#include "data/EsquemaBanco.h"

#include "data/data_module.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString PastaScripts = QStringLiteral(":/corvex/sql");

// Scripts written to run on a database that already has part of what they create.
const QStringList ScriptsAtualizacao = {QStringLiteral("05_tabelas_exportacao_retencoes.sql")};

} // namespace

QStringList TEsquemaBanco::fScripts()
{
    // QDir::Name sorts by file name, so a numeric prefix sets the running order: a name starting
    // "05_" runs after one starting "04_".
    QStringList nomes = QDir(PastaScripts).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return nomes;
}

QStringList TEsquemaBanco::fLinhas(const QString &script)
{
    QFile arquivo(PastaScripts + QLatin1Char('/') + script);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList linhas;
    QTextStream leitor(&arquivo);
    leitor.setEncoding(QStringConverter::Utf8);
    while (!leitor.atEnd())
        linhas << leitor.readLine();
    return linhas;
}

bool TEsquemaBanco::fCriarEsquema(QStringList *erros)
{
    bool tudo = true;
    for (const QString &script : fScripts()) {
        // A failing statement does not stop the loop, so later statements and scripts still run,
        // and each failure is prefixed with its script's name.
        const QStringList falhas = TDm::instance().fExecutarComandos(TDm::fSepararComandos(fLinhas(script)));
        for (const QString &falha : falhas) {
            tudo = false;
            if (erros)
                erros->append(script + QStringLiteral(": ") + falha);
        }
    }
    return tudo;
}

QStringList TEsquemaBanco::fTabelas()
{
    // A table is counted only when its line starts with CREATE TABLE and carries the name, so
    // "create table tabx (" gives "TABX".
    static const QRegularExpression criacao(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList tabelas;
    for (const QString &script : fScripts()) {
        for (const QString &linha : fLinhas(script)) {
            const auto achado = criacao.match(linha);
            if (achado.hasMatch())
                tabelas << achado.captured(1).toUpper();
        }
    }
    return tabelas;
}

QStringList TEsquemaBanco::fLinhasAtualizacao()
{
    QStringList linhas;
    for (const QString &script : ScriptsAtualizacao)
        linhas << fLinhas(script);
    return linhas;
}
