#pragma once

#include "export/staging/rExportacao.h"
#include "support/BancoTeste.h"

#include "data/data_module.h"

#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

// Rows of the staging tables written and read by the tests with their own statements,
// so what the DAO writes is checked by a reader other than the DAO. The optional key
// columns of each table are listed here on their own, not taken from the code under test.
namespace LinhasStagingTeste {

struct TOpcionais
{
    bool codig = false;
    bool filia = false;
    bool proce = false;
    bool reabe = false;
};

inline TOpcionais fOpcionais(int tabela)
{
    switch (tabela) {
    case 1000:
    case 2060:
        return {};
    case 1070:
        return {false, false, true, false};
    case 2010:
    case 2020:
    case 4010:
    case 4020:
    case 4080:
        return {true, true, false, false};
    case 4040:
        return {false, true, false, false};
    case 2099:
    case 4099:
        return {false, false, false, true};
    default:
        return {true, false, false, false};
    }
}

inline QString fColuna(const char *radical, int tabela)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(radical)).arg(tabela);
}

// A staged row as the adding step leaves it: operation 0, sequence 0. The process
// number carries a quote, which must be stored and matched literally.
inline rExportacao fLinhaBase()
{
    rExportacao l;
    l.Empre = 12;
    l.Compe = QStringLiteral("202405");
    l.Dtope = QDateTime(QDate(2024, 5, 10), QTime(0, 0));
    l.Ambie = 2;
    l.Opera = 0;
    l.Seque = 0;
    l.Codig = 345;
    l.Filia = 13;
    l.Proce = QStringLiteral("0001'23-4");
    l.Reabe = QStringLiteral("N");
    return l;
}

// Inserts the key columns of the row (and nothing else).
inline bool fInserir(int tabela, const rExportacao &l)
{
    const TOpcionais o = fOpcionais(tabela);
    QStringList colunas = {fColuna("Empre", tabela), fColuna("Compe", tabela), fColuna("Dtope", tabela),
                           fColuna("Ambie", tabela), fColuna("Opera", tabela), fColuna("Seque", tabela)};
    QVariantList valores = {l.Empre, l.Compe, l.Dtope, l.Ambie, l.Opera, l.Seque};
    if (o.codig) { colunas << fColuna("Codig", tabela); valores << l.Codig; }
    if (o.filia) { colunas << fColuna("Filia", tabela); valores << l.Filia; }
    if (o.proce) { colunas << fColuna("Proce", tabela); valores << l.Proce; }
    if (o.reabe) { colunas << fColuna("Reabe", tabela); valores << l.Reabe; }
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    return TBancoTeste::instancia().fExecutar(QStringLiteral("INSERT INTO TabRe%1 (%2) VALUES (%3)")
                                                  .arg(tabela)
                                                  .arg(colunas.join(QStringLiteral(", ")),
                                                       marcas.join(QStringLiteral(", "))),
                                              valores);
}

// A text column as read back (the driver may hand a text blob over as bytes).
inline QVariant fNormalizado(const QVariant &v)
{
    if (!v.isNull() && v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v;
}

// Every row of the table, each as stem (upper case, without "_N") → value, in the
// order of the statement's "ORDER BY" (column stems, comma separated).
inline QList<QVariantMap> fLinhas(int tabela, const QString &ordem = QStringLiteral("Opera, Seque"))
{
    QStringList ordenacao;
    for (const QString &radical : ordem.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ordenacao << radical.trimmed() + QLatin1Char('_') + QString::number(tabela);
    TDm &dm = TDm::instance();
    EXPECT_TRUE(dm.pIniciarTransacao());
    QSqlQuery q(dm.IdbCorvex());
    QList<QVariantMap> linhas;
    if (!q.exec(QStringLiteral("SELECT * FROM TabRe%1 ORDER BY %2").arg(tabela).arg(ordenacao.join(QStringLiteral(", ")))))
        return linhas;
    const QString sufixo = QLatin1Char('_') + QString::number(tabela);
    while (q.next()) {
        QVariantMap linha;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i).toUpper().remove(sufixo), fNormalizado(q.value(i)));
        linhas << linha;
    }
    return linhas;
}

// Whether a row read back has the key of l (all but operation and sequence).
inline bool fMesmaChave(int tabela, const QVariantMap &linha, const rExportacao &l)
{
    const TOpcionais o = fOpcionais(tabela);
    bool igual = linha.value(QStringLiteral("EMPRE")).toInt() == l.Empre
                 && linha.value(QStringLiteral("COMPE")).toString() == l.Compe
                 && linha.value(QStringLiteral("DTOPE")).toDateTime() == l.Dtope
                 && linha.value(QStringLiteral("AMBIE")).toInt() == l.Ambie;
    if (o.codig) igual = igual && linha.value(QStringLiteral("CODIG")).toInt() == l.Codig;
    if (o.filia) igual = igual && linha.value(QStringLiteral("FILIA")).toInt() == l.Filia;
    if (o.proce) igual = igual && linha.value(QStringLiteral("PROCE")).toString() == l.Proce;
    if (o.reabe) igual = igual && linha.value(QStringLiteral("REABE")).toString() == l.Reabe;
    return igual;
}

} // namespace LinhasStagingTeste
