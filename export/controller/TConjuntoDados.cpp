#include "export/controller/TConjuntoDados.h"

void TConjuntoDados::pDefinirColunas(const QList<TColunaDados> &colunas)
{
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
    linha.resize(FColunas.size());
    FLinhas.append(std::move(linha));
}
