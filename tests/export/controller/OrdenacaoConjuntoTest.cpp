// The order the export grid puts the master data set in: by the columns given, nulls
// first, texts, dates and numbers by their own order, rows of equal keys in the order
// they had.
#include "export/controller/TConjuntoDados.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// The values of each row go in the column order given here, with ID last; fIds reads that ID back
// to show the order after sorting.
TConjuntoDados fConjunto(const QList<QVector<QVariant>> &linhas)
{
    TConjuntoDados dados;
    dados.pDefinirColunas({{QStringLiteral("SERVICO"), QMetaType::QString, 50},
                           {QStringLiteral("DTOPE_2010"), QMetaType::QDateTime, 0},
                           {QStringLiteral("SEQUE_2010"), QMetaType::Int, 0},
                           {QStringLiteral("ID"), QMetaType::Int, 0}});
    for (const QVector<QVariant> &l : linhas)
        dados.pAdicionarLinha(l);
    return dados;
}

QList<int> fIds(const TConjuntoDados &dados)
{
    QList<int> ids;
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i)
        ids << dados.fValor(i, QStringLiteral("ID")).toInt();
    return ids;
}

TEST(OrdenacaoConjunto, PelasColunasDadasComNulosPrimeiroEEstavel)
{
    const QDateTime cedo(QDate(2024, 6, 3), QTime(8, 0));
    const QDateTime tarde = cedo.addSecs(3600);
    // A null value of the date type, used for row 5, which sorts before every real date.
    const QVariant nulo(QMetaType::fromType<QDateTime>());
    struct Caso
    {
        const char *nome;
        QStringList colunas;
        QList<int> ordem;
    };
    const QList<QVector<QVariant>> linhas = {
        {QStringLiteral("0013.000345 - B"), tarde, 10, 1},
        {QStringLiteral("0013.000007 - A"), tarde, 2, 2},
        {QStringLiteral("0013.000345 - B"), cedo, 9, 3},
        {QString(), cedo, 1, 4},
        {QStringLiteral("0013.000007 - A"), nulo, 2, 5},
        {QStringLiteral("0013.000345 - B"), cedo, 3, 6},
    };
    const Caso casos[] = {
        {"texto, depois data", {QStringLiteral("SERVICO"), QStringLiteral("DTOPE_2010")}, {4, 5, 2, 3, 6, 1}},
        {"só a data: iguais na ordem que tinham", {QStringLiteral("dtope_2010")}, {5, 3, 4, 6, 1, 2}},
        {"número, não texto", {QStringLiteral("SEQUE_2010")}, {4, 2, 5, 6, 3, 1}},
        {"coluna que não existe", {QStringLiteral("NENHUMA")}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh set for each case, so each sort starts from the rows' original order.
        TConjuntoDados dados = fConjunto(linhas);
        dados.pOrdenar(caso.colunas);
        EXPECT_EQ(fIds(dados), caso.ordem);
    }
}

} // namespace
