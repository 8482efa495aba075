#pragma once

#include <QString>

// CNPJ and CPF numbers with their check digits (modulus 11), for the demo companies,
// suppliers and contacts.
class TDocumentosDemo
{
public:
    // The 14 digits of the establishment `filial` (1 = head office) of the root
    // (8 digits; taken modulo 10^8).
    static QString fCnpj(quint32 raiz, int filial);
    // The alphanumeric CNPJ of the establishment `filial` of a root of 8 characters
    // [0-9A-Z]: the same modulus 11, each character worth its code minus that of "0".
    static QString fCnpjAlfanumerico(const QString &raiz, int filial);
    // The 11 digits of the CPF whose first nine digits are `base` (modulo 10^9).
    static QString fCpf(quint32 base);
    // A judicial process number (20 digits, court numbering with its two check
    // digits, modulo 97) from a sequence, a year, a branch of justice, a court and an
    // originating unit.
    static QString fProcessoJudicial(int sequencial, int ano, int justica, int tribunal, int origem);

private:
    // Appends the modulus-11 digit of the digits, weighing from the right by 2 up to
    // pesoMaximo and starting again at 2.
    static void pAcrescentarDigito(QString &digitos, int pesoMaximo);
};
