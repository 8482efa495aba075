/*
 * Text helpers for fixed-width fields: blank tests, numeric reading, padding and cutting, digit
 * extraction and zero-filled formatting, plus item, mask and pattern handling. The padding
 * routines build on fEspacos and fZeros, fSomenteNumeros on fCompletarEsquerda, and fStrZero on
 * fSomenteNumeros and the file-local fCortarComZeros. A change to one of them moves the results of
 * the others.
 */
#include "common/RotinasTexto.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

bool fVazio(const QString &texto) { return texto.trimmed().isEmpty(); }

bool fPreenchido(const QString &texto) { return !fVazio(texto); }

bool fContem(const QString &parte, const QString &texto, bool brancoConta)
{
    if (brancoConta && fVazio(texto))
        return true;
    return !parte.isEmpty() && texto.contains(parte);
}

QString fSe(bool condicao, const QString &a, const QString &b) { return condicao ? a : b; }

double fValor(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (ok && std::isfinite(v))
        return v;
    // Values typed in the Brazilian form ("1234,56") are read as well.
    v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString fEspacos(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

QString fZeros(int n) { return n > 0 ? QString(n, QLatin1Char('0')) : QString(); }

QString fEsquerda(const QString &texto, int n) { return n > 0 ? texto.left(n) : QString(); }

QString fDireita(const QString &texto, int n) { return n > 0 ? texto.right(n) : QString(); }

QString fCompletarDireita(const QString &texto, int n)
{
    if (n <= 0)
        return QString();
    return texto.length() >= n ? texto.left(n) : texto + fEspacos(n - int(texto.length()));
}

QString fCompletarEsquerda(const QString &texto, int n)
{
    if (n <= 0)
        return QString();
    // Both padding helpers cut from the left end: fCompletarEsquerda("12345", 3) gives "123", not
    // "345".
    return texto.length() >= n ? texto.left(n) : fEspacos(n - int(texto.length())) + texto;
}

QString fSomenteNumeros(const QString &texto, int largura)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c);
    }
    if (largura > 0)
        return fCompletarEsquerda(digitos, largura).replace(QLatin1Char(' '), QLatin1Char('0'));
    return digitos;
}

namespace {

// Zero-filled to the width, then cut to the first `largura` characters.
QString fCortarComZeros(const QString &digitos, bool negativo, int largura)
{
    QString numero = digitos;
    if (numero.length() < largura)
        numero = fZeros(largura - int(numero.length())) + numero;
    if (negativo)
        numero.prepend(QLatin1Char('-'));
    // Example: -42 at width 5 becomes "00042", then "-00042", then its first five characters,
    // "-0004".
    return numero.left(largura);
}

} // namespace

QString fStrZero(const QVariant &valor, int largura)
{
    if (largura <= 0)
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qlonglong v = valor.toLongLong();
        // Negating after the cast to unsigned gives the magnitude even for the smallest qlonglong,
        // whose positive value does not fit in a signed type.
        const QString digitos = QString::number(v < 0 ? -static_cast<qulonglong>(v) : static_cast<qulonglong>(v));
        return fCortarComZeros(digitos, v < 0, largura);
    }
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return fCortarComZeros(QString::number(valor.toULongLong()), false, largura);
    case QMetaType::Double:
    case QMetaType::Float: {
        // Rounded half away from zero, as a zero pattern formats a real.
        const double v = std::round(valor.toDouble());
        if (!std::isfinite(v))
            return QString();
        // Example: 2.5 rounds to 3 and -2.5 to -3. The 'f' format with 0 decimals writes large
        // values without an exponent.
        const QString digitos = QString::number(std::fabs(v), 'f', 0);
        return fCortarComZeros(digitos, v < 0, largura);
    }
    case QMetaType::QString: {
        QString digitos = fSomenteNumeros(valor.toString());
        // The text stands for a number: leading zeros carry no digits of their own.
        while (digitos.length() > 1 && digitos.startsWith(QLatin1Char('0')))
            digitos.remove(0, 1);
        // Example: "007" gives "7", "000" keeps a single "0", and text without digits becomes "0".
        // At width 3 these give "007", "000" and "000".
        if (digitos.isEmpty())
            digitos = QStringLiteral("0");
        return fCortarComZeros(digitos, false, largura);
    }
    default:
        return QString();
    }
}

QString fRemoverEspacosDuplos(const QString &texto)
{
    QString r = texto;
    // One replace pass only halves runs of blanks ("    " becomes "  "), so it repeats until no
    // pair is left.
    while (r.contains(QLatin1String("  ")))
        r.replace(QLatin1String("  "), QLatin1String(" "));
    return r;
}

QString fRemoverQuebras(const QString &texto)
{
    return QString(texto).replace(QLatin1String("\r\n"), QLatin1String(" "));
}

QString fSubstituir(const QString &texto, const QString &antigo, const QString &novo, bool cadaCaractere)
{
    QString r = texto;
    // An empty antigo leaves the text as it is in both modes.
    if (antigo.isEmpty())
        return r;
    if (!cadaCaractere)
        return r.replace(antigo, novo);
    QString saida;
    for (const QChar c : r) {
        if (antigo.contains(c))
            saida.append(novo);
        else
            saida.append(c);
    }
    return saida;
}

QString fPegarItem(const QString &texto, const QString &delimitador, int n)
{
    static const QString marcador = QStringLiteral("$Quebra$");
    QString t = texto;
    // Carriage returns are hidden behind a marker, so only the delimiter and any line feed already
    // in the text split items. The marker turns back into "\r" in the item returned.
    t.replace(QLatin1Char('\r'), marcador);
    if (!delimitador.isEmpty())
        t.replace(delimitador, QStringLiteral("\n"), Qt::CaseInsensitive);
    // Split into lines the way a string list does: a final line break opens no new line.
    QStringList linhas;
    if (!t.isEmpty()) {
        // Example: "a;B;c" with ";" and n 2 gives "B". "a;b;" splits into two items because the
        // trailing empty piece is dropped.
        linhas = t.split(QLatin1Char('\n'));
        if (t.endsWith(QLatin1Char('\n')))
            linhas.removeLast();
    }
    if (n < 1 || n > linhas.size())
        return QString();
    return QString(linhas.at(n - 1)).replace(marcador, QStringLiteral("\r"));
}

QString fMascara(const QString &mascara, const QString &valor, const QString &lado)
{
    if (fVazio(valor))
        return QString();
    const int lugares = int(mascara.count(QLatin1Char('#')));
    QString v = valor;
    if (v.length() < lugares) {
        const QString zeros = fZeros(lugares - int(v.length()));
        // A lado other than E or D leaves a short value unfilled.
        if (lado.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0)
            v += zeros;
        else if (lado.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            v = zeros + v;
    }
    QString saida;
    qsizetype posicao = 0; // index into the mask
    // A mask literal is written before the value character, and the walk then skips two places:
    // the literal and the "#" after it. Example: "##.###" with "12345" gives "12.345". Output
    // stops at the mask's length.
    for (qsizetype i = 0; i < v.length() && saida.length() < mascara.length(); ++i) {
        if (posicao < mascara.length() && mascara.at(posicao) != QLatin1Char('#')) {
            saida.append(mascara.at(posicao));
            posicao += 2;
        } else {
            posicao += 1;
        }
        saida.append(v.at(i));
    }
    return saida;
}

bool fCorresponde(const QString &texto, const QString &padrao)
{
    const QRegularExpression re(padrao);
    if (!re.isValid())
        return false;
    // Every match is scanned because a pattern that can match empty, such as "\d*" on "ab12",
    // first yields an empty match before "12".
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        if (it.next().capturedLength() > 0)
            return true;
    }
    return false;
}
