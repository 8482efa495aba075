#include "common/RotinasDocumento.h"

#include <QList>

namespace {

// The digits of the text, skipping the separators; empty when anything else appears.
QList<int> fDigitos(const QString &texto, const QString &separadores)
{
    QList<int> digitos;
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c.unicode() - '0');
        else if (!separadores.contains(c))
            return {};
    }
    return digitos;
}

// Modulus 11 over the first `quantos` digits with the given weights: 0 when the
// remainder is below 2, else 11 minus the remainder.
int fDigitoModulo11(const QList<int> &digitos, qsizetype quantos, const QList<int> &pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < quantos; ++i)
        soma += digitos.at(i) * pesos.at(i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool fCNPJValido(const QString &texto)
{
    const QList<int> d = fDigitos(texto, QStringLiteral("./-"));
    if (d.size() != 14)
        return false;
    static const QList<int> pesos1 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const QList<int> pesos2 = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return fDigitoModulo11(d, 12, pesos1) == d.at(12) && fDigitoModulo11(d, 13, pesos2) == d.at(13);
}

bool fCPFValido(const QString &texto)
{
    const QList<int> d = fDigitos(texto, QStringLiteral(".-"));
    if (d.size() != 11)
        return false;
    static const QList<int> pesos1 = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const QList<int> pesos2 = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return fDigitoModulo11(d, 9, pesos1) == d.at(9) && fDigitoModulo11(d, 10, pesos2) == d.at(10);
}
