#pragma once

#include <QString>
#include <QVariant>

// Text routines in the fixed-width style of the ERP. "Blank" means empty after
// trimming blanks; positions count from 1 where a routine takes one.

[[nodiscard]] bool fVazio(const QString &texto);
[[nodiscard]] bool fPreenchido(const QString &texto);
// True when the part occurs in the text, or when brancoConta is set and the text is blank.
[[nodiscard]] bool fContem(const QString &parte, const QString &texto, bool brancoConta = false);
QString fSe(bool condicao, const QString &a, const QString &b);
// Numeric value of the text ("," or "." as decimal separator); 0 for blank or non-numeric text.
double fValor(const QString &texto);

QString fEspacos(int n);
QString fZeros(int n);
QString fEsquerda(const QString &texto, int n);
QString fDireita(const QString &texto, int n);
// Shorter texts are padded with blanks up to n; longer ones keep their first n characters.
QString fCompletarDireita(const QString &texto, int n);
QString fCompletarEsquerda(const QString &texto, int n);
// The decimal digits of the text; with largura > 0, left-filled with "0" and cut to that width.
QString fSomenteNumeros(const QString &texto, int largura = 0);
// Integer, real or text (its digits) formatted with at least `largura` digits, then cut
// to its first `largura` characters. Any other kind of value gives an empty text.
QString fStrZero(const QVariant &valor, int largura);

QString fRemoverEspacosDuplos(const QString &texto);
// Every CR LF pair becomes one blank.
QString fRemoverQuebras(const QString &texto);
// With cadaCaractere every single character of `antigo` is replaced by `novo`.
QString fSubstituir(const QString &texto, const QString &antigo, const QString &novo,
                    bool cadaCaractere = false);
// The n-th item (from 1) of a text split by a delimiter (compared without regard to
// case); empty when there is no such item. Carriage returns inside items survive.
QString fPegarItem(const QString &texto, const QString &delimitador, int n);
// Writes the value into the "#" places of the mask; a short value is filled with "0"
// on the right (lado "E") or on the left (lado "D").
QString fMascara(const QString &mascara, const QString &valor, const QString &lado);
// True when the regular expression finds a non-empty match in the text; an invalid
// pattern matches nothing.
[[nodiscard]] bool fCorresponde(const QString &texto, const QString &padrao);
