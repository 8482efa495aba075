/*
 * Validates CNPJ and CPF numbers and extracts the characters of an inscription. Both validators
 * turn the text into values with fValores, which drops the listed separators and rejects anything
 * else, then compare the check digits using fDigitoModulo11. fErroCNPJ runs the same checks on the
 * trimmed text but stops at the first failure, with a message saying which check failed.
 */
#include "common/RotinasDocumento.h"

#include <QList>

namespace {

bool fAlgarismo(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool fMaiuscula(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

const QString SeparadoresCNPJ = QStringLiteral("./-");

// The values of the characters, skipping the separators; empty when anything else
// appears. A digit is worth itself; a capital letter (only where `letras`) its ASCII
// code − 48, as the alphanumeric CNPJ counts it ("A" = 17 … "Z" = 42).
QList<int> fValores(const QString &texto, const QString &separadores, bool letras)
{
    // Separators are skipped wherever they fall, so "12.345" and "1.2345" give the same values;
    // any other character, a space included, empties the list.
    QList<int> valores;
    for (const QChar c : texto) {
        if (fAlgarismo(c) || (letras && fMaiuscula(c)))
            valores.append(c.unicode() - '0');
        else if (!separadores.contains(c))
            return {};
    }
    return valores;
}

// Modulus 11 over the first `quantos` values with the given weights: 0 when the
// remainder is below 2, else 11 minus the remainder.
int fDigitoModulo11(const QList<int> &valores, qsizetype quantos, const QList<int> &pesos)
{
    // Callers guarantee at least `quantos` values and weights. For CPF "111.444.777-35", the first
    // nine digits weigh 162, and 162 % 11 = 8, so the digit is 3; with that 3, the ten digits
    // weigh 204, remainder 6, so the second digit is 5.
    int soma = 0;
    for (qsizetype i = 0; i < quantos; ++i)
        soma += valores.at(i) * pesos.at(i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool fDigitosCNPJConferem(const QList<int> &v)
{
    static const QList<int> pesos1 = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const QList<int> pesos2 = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return fDigitoModulo11(v, 12, pesos1) == v.at(12) && fDigitoModulo11(v, 13, pesos2) == v.at(13);
}

} // namespace

bool fCNPJValido(const QString &texto)
{
    const QList<int> v = fValores(texto, SeparadoresCNPJ, true);
    // The check digits are always numeric.
    if (v.size() != 14 || v.at(12) > 9 || v.at(13) > 9)
        return false;
    return fDigitosCNPJConferem(v);
}

bool fCPFValido(const QString &texto)
{
    const QList<int> d = fValores(texto, QStringLiteral(".-"), false);
    if (d.size() != 11)
        return false;
    static const QList<int> pesos1 = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const QList<int> pesos2 = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return fDigitoModulo11(d, 9, pesos1) == d.at(9) && fDigitoModulo11(d, 10, pesos2) == d.at(10);
}

QString fErroCNPJ(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("CNPJ não informado.");
    for (const QChar c : t) {
        // Lowercase is tested before the general character check so that it gets its own message;
        // isLower also catches accented lowercase letters.
        if (c.isLower())
            return QStringLiteral("CNPJ inválido: %1 tem letra minúscula (as letras do CNPJ são maiúsculas).").arg(t);
        if (!fAlgarismo(c) && !fMaiuscula(c) && !SeparadoresCNPJ.contains(c))
            return QStringLiteral("CNPJ inválido: %1 tem o caractere \"%2\" (use algarismos e letras maiúsculas).")
                .arg(t, c);
    }
    const QList<int> v = fValores(t, SeparadoresCNPJ, true);
    // The count excludes separators, so "12.345.678/0001-9" reports 13.
    if (v.size() != 14)
        return QStringLiteral("CNPJ inválido: %1 tem %2 caracteres (o CNPJ tem 14).").arg(t).arg(v.size());
    if (v.at(12) > 9 || v.at(13) > 9)
        return QStringLiteral("CNPJ inválido: %1 (os dois últimos caracteres, os dígitos verificadores, são algarismos).")
            .arg(t);
    if (!fDigitosCNPJConferem(v))
        return QStringLiteral("CNPJ inválido: %1 (dígito verificador não confere).").arg(t);
    return QString();
}

// Keeps only digits and A–Z, dropping separators and anything else: "12.ABC.345/01DE-35" gives
// "12ABC34501DE35".
QString fCaracteresInscricao(const QString &texto)
{
    QString saida;
    for (const QChar c : texto)
        if (fAlgarismo(c) || fMaiuscula(c))
            saida += c;
    return saida;
}

bool fInscricaoAlfanumerica(const QString &texto)
{
    for (const QChar c : texto)
        if (fMaiuscula(c))
            return true;
    return false;
}
