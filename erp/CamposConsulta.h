#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The columns of a query that ran, by name, resolved once: asking the driver for a
// column by name builds the whole record description again, once per field and row;
// a row read through this costs a hash look-up per field instead. Built after the
// query ran; it reads the query's current row.
class TLinhaConsulta
{
public:
    explicit TLinhaConsulta(const QSqlQuery &query)
        : FQuery(query)
    {
        const QSqlRecord registro = query.record();
        for (int i = 0; i < registro.count(); ++i)
            FPosicoes.insert(registro.fieldName(i).toUpper(), i);
    }

    // The field of the current row; an invalid value when the query has no such column.
    [[nodiscard]] QVariant value(const QString &coluna) const
    {
        const auto it = FPosicoes.constFind(coluna.toUpper());
        return it == FPosicoes.constEnd() ? QVariant() : FQuery.value(it.value());
    }

private:
    const QSqlQuery &FQuery;
    QHash<QString, int> FPosicoes;
};

// Reading the current row of a query (or of a TLinhaConsulta over it) by column name.
// A NULL reads as an empty text, 0 or an invalid date; a value that is not a number
// reads as 0.
namespace CamposConsulta {

template<typename TLinha>
QString fTexto(const TLinha &q, const QString &coluna)
{
    return q.value(coluna).toString();
}

template<typename TLinha>
int fInteiro(const TLinha &q, const QString &coluna)
{
    const QVariant v = q.value(coluna);
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok)
        return n;
    // Fixed-width CHAR columns holding numbers arrive padded.
    return v.toString().trimmed().toInt();
}

// For the columns where an empty value means "not informed", not 0.
template<typename TLinha>
int fInteiroOuMenosUm(const TLinha &q, const QString &coluna)
{
    if (q.value(coluna).toString().trimmed().isEmpty())
        return -1;
    return fInteiro(q, coluna);
}

template<typename TLinha>
double fReal(const TLinha &q, const QString &coluna)
{
    return q.value(coluna).toDouble();
}

template<typename TLinha>
QDateTime fData(const TLinha &q, const QString &coluna)
{
    return q.value(coluna).toDateTime();
}

// Every row still to come of a query that ran, each with its fields in the query's
// order: for callers that show a list and keep no query.
inline QList<QVariantList> fLinhas(QSqlQuery &q)
{
    QList<QVariantList> linhas;
    const int colunas = q.record().count();
    while (q.next()) {
        QVariantList linha;
        linha.reserve(colunas);
        for (int i = 0; i < colunas; ++i)
            linha.append(q.value(i));
        linhas.append(linha);
    }
    return linhas;
}

} // namespace CamposConsulta
