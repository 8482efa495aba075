/*
 * Builds and reads the key of a staged row. fRadicais lists the stems of the key columns for a
 * table. fCondicao turns them into an equality for each column, with a named parameter. pVincular
 * binds a row's values to those parameters. pLerChave reads the key back by column position. All
 * four depend on the same fRadicais order.
 */
#include "export/staging/ChaveStaging.h"

#include "export/staging/TabelasReinf.h"

#include <QSqlQuery>
#include <QVariant>

namespace ChaveStaging {

namespace {

// An empty text key is compared as an empty text, never as NULL.
QVariant fTexto(const QString &texto)
{
    // A null QString would bind as NULL, and "= NULL" matches no row, so a null text is bound as
    // an empty text.
    return texto.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(texto);
}

QVariant fValor(const QString &radical, const rExportacao &l)
{
    // Compe, Proce and Reabe go through fTexto; the numeric and date stems are bound as they are.
    if (radical == QLatin1String("Empre")) return l.Empre;
    if (radical == QLatin1String("Compe")) return fTexto(l.Compe);
    if (radical == QLatin1String("Dtope")) return l.Dtope;
    if (radical == QLatin1String("Ambie")) return l.Ambie;
    if (radical == QLatin1String("Opera")) return l.Opera;
    if (radical == QLatin1String("Seque")) return l.Seque;
    if (radical == QLatin1String("Codig")) return l.Codig;
    if (radical == QLatin1String("Filia")) return l.Filia;
    if (radical == QLatin1String("Proce")) return fTexto(l.Proce);
    if (radical == QLatin1String("Reabe")) return fTexto(l.Reabe);
    // An unknown stem gives an invalid QVariant.
    return QVariant();
}

} // namespace

QStringList fRadicais(int tabela, bool comSeque)
{
    // The fixed stems come first and the optional ones follow in a fixed order; pLerChave reads by
    // position, so this order must not change.
    QStringList r = {QStringLiteral("Empre"), QStringLiteral("Compe"), QStringLiteral("Dtope"),
                     QStringLiteral("Ambie"), QStringLiteral("Opera")};
    // comSeque adds the sequence number, narrowing the key to one row of a given day.
    if (comSeque)
        r << QStringLiteral("Seque");
    if (fContemAtributoCodigNaTabela(tabela))
        r << QStringLiteral("Codig");
    if (fContemAtributoFiliaNaTabela(tabela))
        r << QStringLiteral("Filia");
    if (fContemAtributoProceNaTabela(tabela))
        r << QStringLiteral("Proce");
    if (fContemAtributoReabeNaTabela(tabela))
        r << QStringLiteral("Reabe");
    return r;
}

QString fCondicao(int tabela, bool comSeque)
{
    QStringList partes;
    for (const QString &radical : fRadicais(tabela, comSeque)) {
        const QString coluna = fColunaStaging(radical, tabela);
        // Each parameter is named after its column, which is what pVincular binds to.
        partes << coluna + QStringLiteral(" = :") + coluna;
    }
    // For a table with no optional columns and comSeque false, the result is five equalities
    // joined by " And ".
    return partes.join(QStringLiteral(" And "));
}

void pVincular(QSqlQuery &query, int tabela, const rExportacao &linha, bool comSeque)
{
    for (const QString &radical : fRadicais(tabela, comSeque)) {
        const QString coluna = fColunaStaging(radical, tabela);
        // An optional column the table lacks is neither named in fCondicao nor bound here.
        query.bindValue(QLatin1Char(':') + coluna, fValor(radical, linha));
    }
}

void pLerChave(const QSqlQuery &query, const QStringList &radicais, rExportacao &e)
{
    for (int i = 0; i < radicais.size(); ++i) {
        const QString &radical = radicais.at(i);
        // The value is taken from position i, so the query must select the key columns first, in
        // the order of radicais.
        const QVariant v = query.value(i);
        if (radical == QLatin1String("Empre")) e.Empre = v.toInt();
        else if (radical == QLatin1String("Compe")) e.Compe = fTextoLido(v);
        else if (radical == QLatin1String("Dtope")) e.Dtope = v.toDateTime();
        else if (radical == QLatin1String("Ambie")) e.Ambie = v.toInt();
        else if (radical == QLatin1String("Opera")) e.Opera = v.toInt();
        else if (radical == QLatin1String("Seque")) e.Seque = v.toInt();
        else if (radical == QLatin1String("Codig")) e.Codig = v.toInt();
        else if (radical == QLatin1String("Filia")) e.Filia = v.toInt();
        else if (radical == QLatin1String("Proce")) e.Proce = fTextoLido(v);
        else if (radical == QLatin1String("Reabe")) e.Reabe = fTextoLido(v);
    }
}

QString fTextoLido(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(valor.toByteArray());
    return valor.toString();
}

} // namespace ChaveStaging
