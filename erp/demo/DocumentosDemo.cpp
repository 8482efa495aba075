/*
 * Builds Brazilian registration and process numbers by appending computed check digits to the
 * given base characters. CNPJ and CPF each run the modulus-11 step twice, and the second pass
 * covers the first check digit as well.
 */
#include "erp/demo/DocumentosDemo.h"

void TDocumentosDemo::pAcrescentarDigito(QString &digitos, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos.at(i).unicode() - '0') * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 gives the digit 0; any other remainder gives 11 minus it, so a sum of
    // 102 leaves 3 and appends '8'. For the alphanumeric CNPJ a letter weighs its code minus '0',
    // so 'A' counts 17.
    const int resto = soma % 11;
    digitos += QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

QString TDocumentosDemo::fCnpj(quint32 raiz, int filial)
{
    QString digitos = QStringLiteral("%1%2").arg(raiz % 100000000u, 8, 10, QLatin1Char('0'))
                          .arg(filial % 10000, 4, 10, QLatin1Char('0'));
    pAcrescentarDigito(digitos, 9);
    pAcrescentarDigito(digitos, 9);
    return digitos;
}

QString TDocumentosDemo::fCnpjAlfanumerico(const QString &raiz, int filial)
{
    QString caracteres = raiz.left(8) + QStringLiteral("%1").arg(filial % 10000, 4, 10, QLatin1Char('0'));
    pAcrescentarDigito(caracteres, 9);
    pAcrescentarDigito(caracteres, 9);
    return caracteres;
}

QString TDocumentosDemo::fCpf(quint32 base)
{
    QString digitos = QStringLiteral("%1").arg(base % 1000000000u, 9, 10, QLatin1Char('0'));
    // All digits equal form a valid modulus but no real CPF.
    if (digitos.count(digitos.at(0)) == digitos.size())
        digitos[8] = QChar(u'0' + ((digitos.at(8).unicode() - '0' + 1) % 10));
    pAcrescentarDigito(digitos, 11);
    pAcrescentarDigito(digitos, 11);
    return digitos;
}

QString TDocumentosDemo::fProcessoJudicial(int sequencial, int ano, int justica, int tribunal, int origem)
{
    const QString n = QStringLiteral("%1").arg(sequencial % 10000000, 7, 10, QLatin1Char('0'));
    const QString resto = QStringLiteral("%1%2%3%4")
                              .arg(ano % 10000, 4, 10, QLatin1Char('0'))
                              .arg(justica % 10)
                              .arg(tribunal % 100, 2, 10, QLatin1Char('0'))
                              .arg(origem % 10000, 4, 10, QLatin1Char('0'));
    // Check digits: 98 minus (number, year, branch, court, origin, "00") modulo 97,
    // computed digit by digit.
    const QString semDigito = n + resto + QStringLiteral("00");
    int modulo = 0;
    for (const QChar c : semDigito)
        modulo = (modulo * 10 + (c.unicode() - '0')) % 97;
    // The number is reduced modulo 97 one digit at a time, so the 22-digit value never has to fit
    // in an integer. Since modulo lies between 0 and 96, dv runs from 2 to 98 and always has two
    // digits.
    const int dv = 98 - modulo;
    // The check digits go between the sequence and the year: 7 + 2 + 11 characters make the 20.
    return n + QStringLiteral("%1").arg(dv, 2, 10, QLatin1Char('0')) + resto;
}
