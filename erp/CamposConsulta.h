#pragma once

#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Reading the current row of a query by column name. A NULL reads as an empty text,
// 0 or an invalid date; a value that is not a number reads as 0.
namespace CamposConsulta {

inline QString fTexto(const QSqlQuery &q, const QString &coluna)
{
    return q.value(coluna).toString();
}

inline int fInteiro(const QSqlQuery &q, const QString &coluna)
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
inline int fInteiroOuMenosUm(const QSqlQuery &q, const QString &coluna)
{
    if (q.value(coluna).toString().trimmed().isEmpty())
        return -1;
    return fInteiro(q, coluna);
}

inline double fReal(const QSqlQuery &q, const QString &coluna)
{
    return q.value(coluna).toDouble();
}

inline QDateTime fData(const QSqlQuery &q, const QString &coluna)
{
    return q.value(coluna).toDateTime();
}

} // namespace CamposConsulta
