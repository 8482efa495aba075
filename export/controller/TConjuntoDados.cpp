/*
 * Holds an in-memory table whose column list must be set first, because pDefinirColunas drops
 * every row and each new row is sized to the current column count. Names are indexed in upper
 * case, so look-ups by name ignore case. Reads and writes check both positions: a bad one reads as
 * null and writes nothing. pOrdenar stable-sorts whole rows by the named columns, using fComparar
 * on each pair of cells.
 */
#include "export/controller/TConjuntoDados.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Order of two values of one column: nulls first, then by the value's own kind. Texts
// and dates are compared in place, without copies (a sort of tens of thousands of rows
// makes a million comparisons).
int fComparar(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    const int tipo = a.typeId();
    if (tipo == b.typeId()) {
        if (tipo == QMetaType::QString)
            return static_cast<const QString *>(a.constData())->compare(*static_cast<const QString *>(b.constData()));
        if (tipo == QMetaType::QDateTime) {
            const auto &x = *static_cast<const QDateTime *>(a.constData());
            const auto &y = *static_cast<const QDateTime *>(b.constData());
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
    // Mixed kinds are compared by a's kind only, so b is converted to it: QString 5 against int 5
    // compares "5" with "5".
    switch (tipo) {
    case QMetaType::QString:
        return a.toString().compare(b.toString());
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default: {
        bool okA = false;
        bool okB = false;
        const qlonglong x = a.toLongLong(&okA);
        const qlonglong y = b.toLongLong(&okB);
        // Numbers convertible on both sides compare by value (int 10 after 9); otherwise they fall
        // back to text, where "10" sorts before "9".
        if (okA && okB)
            return x < y ? -1 : (y < x ? 1 : 0);
        return a.toString().compare(b.toString());
    }
    }
}

} // namespace

void TConjuntoDados::pDefinirColunas(const QList<TColunaDados> &colunas)
{
    // Old rows hold one value per old column, so they cannot stay with a new column list.
    FLinhas.clear();
    FColunas = colunas;
    FIndices.clear();
    for (int i = 0; i < FColunas.size(); ++i)
        FIndices.insert(FColunas.at(i).Nome.toUpper(), i);
}

void TConjuntoDados::pEsvaziar() { FLinhas.clear(); }

void TConjuntoDados::pReservar(qsizetype linhas) { FLinhas.reserve(linhas); }

int TConjuntoDados::fIndice(const QString &nome) const { return FIndices.value(nome.toUpper(), -1); }

qsizetype TConjuntoDados::pNovaLinha()
{
    FLinhas.append(QVector<QVariant>(FColunas.size()));
    return FLinhas.size() - 1;
}

void TConjuntoDados::pDefinirValor(qsizetype linha, int coluna, const QVariant &valor)
{
    if (linha >= 0 && linha < FLinhas.size() && coluna >= 0 && coluna < FColunas.size())
        FLinhas[linha][coluna] = valor;
}

QVariant TConjuntoDados::fValor(qsizetype linha, int coluna) const
{
    if (linha < 0 || linha >= FLinhas.size() || coluna < 0 || coluna >= FColunas.size())
        return QVariant();
    return FLinhas.at(linha).at(coluna);
}

QVariant TConjuntoDados::fValor(qsizetype linha, const QString &coluna) const
{
    return fValor(linha, fIndice(coluna));
}

void TConjuntoDados::pAdicionarLinha(const QVector<QVariant> &valores)
{
    QVector<QVariant> linha = valores;
    // Pads missing values with nulls and drops those beyond the last column.
    linha.resize(FColunas.size());
    FLinhas.append(std::move(linha));
}

void TConjuntoDados::pOrdenar(const QStringList &colunas)
{
    QList<int> indices;
    for (const QString &nome : colunas)
        if (const int i = fIndice(nome); i >= 0)
            indices << i;
    // Fewer than two rows, or no known column, leaves the order as it is.
    if (indices.isEmpty() || FLinhas.size() < 2)
        return;
    const auto antes = [&indices](const QVector<QVariant> &a, const QVector<QVariant> &b) {
        for (const int i : indices)
            if (const int c = fComparar(a.at(i), b.at(i)); c != 0)
                return c < 0;
        // Equal rows answer false, keeping the strict order std::stable_sort requires.
        return false;
    };
    // Rows read in that order already stay as they are.
    if (!std::is_sorted(FLinhas.cbegin(), FLinhas.cend(), antes))
        std::stable_sort(FLinhas.begin(), FLinhas.end(), antes);
}
