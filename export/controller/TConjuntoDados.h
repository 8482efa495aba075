#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A column of a TConjuntoDados: its name (upper case), type and size (texts).
struct TColunaDados
{
    QString Nome;
    QMetaType::Type Tipo = QMetaType::QString;
    int Tamanho = 0;
};

// An in-memory table of named, typed columns and rows of values, in the order they were
// added. It is what the export grid shows (a Qt item model sits over it); it has no
// window of its own. Column names are found without regard to case.
class TConjuntoDados
{
public:
    // Sets the columns and drops every row.
    void pDefinirColunas(const QList<TColunaDados> &colunas);
    void pEsvaziar();
    void pReservar(qsizetype linhas);

    const QList<TColunaDados> &Colunas() const { return FColunas; }
    // Position of the column, -1 when the set has none of that name.
    [[nodiscard]] int fIndice(const QString &nome) const;
    [[nodiscard]] qsizetype fQuantidade() const { return FLinhas.size(); }

    // Appends a row of nulls and gives its position.
    qsizetype pNovaLinha();
    void pDefinirValor(qsizetype linha, int coluna, const QVariant &valor);
    [[nodiscard]] QVariant fValor(qsizetype linha, int coluna) const;
    // Null for a column the set does not have.
    [[nodiscard]] QVariant fValor(qsizetype linha, const QString &coluna) const;
    [[nodiscard]] const QVector<QVariant> &fLinha(qsizetype linha) const { return FLinhas.at(linha); }
    void pAdicionarLinha(const QVector<QVariant> &valores);
    // Puts the rows in the order of the columns given (the first decides, the next
    // break ties; nulls first), keeping the order they had among equal rows. Rows are
    // moved, not copied. Names the set does not have are ignored.
    void pOrdenar(const QStringList &colunas);

private:
    QList<TColunaDados> FColunas;
    QHash<QString, int> FIndices;
    QVector<QVector<QVariant>> FLinhas;
};
