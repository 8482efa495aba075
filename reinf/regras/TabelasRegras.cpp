/*
 * Reads the Tabela 06 and Tabela 09 resource files once each into static containers and answers
 * membership and validity queries on them. fLinhas yields the non-blank, non-comment lines split
 * at ';'. Tabela 06 keeps column 0 as a set of service types, while Tabela 09 maps column 0 to the
 * start and end periods read from columns 2 and 3. A resource that cannot be opened gives an empty
 * table, so every lookup on it returns false.
 */
#include "reinf/regras/TabelasRegras.h"

#include "reinf/regras/TConferenciaRegras.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <utility>

namespace {

// The lines of a table file that are not comments, split at ';'.
QList<QStringList> fLinhas(const QString &recurso)
{
    QList<QStringList> linhas;
    QFile arquivo(recurso);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return linhas; // a table not built in refuses every code, never accepts one
    while (!arquivo.atEnd()) {
        const QString linha = QString::fromUtf8(arquivo.readLine()).trimmed();
        if (!linha.isEmpty() && !linha.startsWith(QLatin1Char('#')))
            linhas << linha.split(QLatin1Char(';'));
    }
    return linhas;
}

const QSet<QString> &fTabela06()
{
    static const QSet<QString> tabela = [] {
        QSet<QString> t;
        for (const QStringList &l : fLinhas(QStringLiteral(":/regras/tabela06-tipos-servico.txt")))
            t.insert(l.value(0));
        return t;
    }();
    return tabela;
}

// Start and end (0: in force) of each code of Tabela 09.
const QHash<QString, std::pair<int, int>> &fTabela09()
{
    static const QHash<QString, std::pair<int, int>> tabela = [] {
        QHash<QString, std::pair<int, int>> t;
        for (const QStringList &l : fLinhas(QStringLiteral(":/regras/tabela09-atividades-cprb.txt"))) {
            // An unreadable start becomes 0, so the code counts from any period, and an unreadable
            // end becomes 0, meaning in force. For a repeated code, QHash::insert keeps the last
            // line.
            const int inicio = RegrasComuns::fPeriodo(l.value(2)).value_or(0);
            const int fim = RegrasComuns::fPeriodo(l.value(3)).value_or(0);
            t.insert(l.value(0), {inicio, fim});
        }
        return t;
    }();
    return tabela;
}

} // namespace

namespace TabelasRegras {

bool fTipoServico(const QString &codigo)
{
    return fTabela06().contains(codigo);
}

bool fAtividadeCprb(const QString &codigo, int periodo)
{
    const auto it = fTabela09().constFind(codigo);
    if (it == fTabela09().constEnd())
        return false;
    // With a start of 201501 and an end of 0, period 202403 passes. With an end of 202012, it
    // fails.
    return periodo >= it->first && (it->second == 0 || periodo <= it->second);
}

bool fAtividadeCprbExiste(const QString &codigo)
{
    return fTabela09().contains(codigo);
}

} // namespace TabelasRegras
