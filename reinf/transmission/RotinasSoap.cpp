#include "reinf/transmission/RotinasSoap.h"

#include "common/EntidadesXml.h"

#include <QStringDecoder>

#include <array>

namespace {

// Upper case of ASCII letters only, so every position in the copy is a position in the
// original text.
QString fMaiusculasAscii(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QString fExtrair(const QString &texto, const QString &maiusculas, const QString &chave)
{
    const qsizetype abertura = maiusculas.indexOf(QLatin1Char('<') + chave);
    if (abertura < 0)
        return QString();
    const qsizetype fimAbertura = maiusculas.indexOf(QLatin1Char('>'), abertura);
    const qsizetype fechamento = maiusculas.indexOf(QLatin1Char('/') + chave);
    if (fimAbertura < 0 || fechamento < 0)
        return QString();
    const qsizetype inicio = fimAbertura + 1;
    const qsizetype fim = fechamento - 1;  // the "<" in front of "/tag"
    if (fim <= inicio)
        return QString();
    return texto.mid(inicio, fim - inicio);
}

bool fAchou(const QString &maiusculas, const QString &chave)
{
    const qsizetype abertura = maiusculas.indexOf(QLatin1Char('<') + chave);
    return abertura >= 0 && maiusculas.indexOf(QLatin1Char('>'), abertura) >= 0
        && maiusculas.indexOf(QLatin1Char('/') + chave) >= 0;
}

} // namespace

QString ExtrairConteudoTag(const QString &texto, const QString &tag)
{
    const QString maiusculas = fMaiusculasAscii(texto);
    const QString chave = fMaiusculasAscii(tag);
    if (fAchou(maiusculas, chave))
        return fExtrair(texto, maiusculas, chave);
    const QString chaveNs2 = QStringLiteral("NS2:") + chave;
    if (fAchou(maiusculas, chaveNs2))
        return fExtrair(texto, maiusculas, chaveNs2);
    return QString();
}

QByteArray ExtrairConteudoTag(const QByteArray &texto, const QString &tag)
{
    // Latin-1 maps every byte to one character and back, so multi-byte UTF-8 sequences
    // pass through untouched; the tags themselves are ASCII.
    return ExtrairConteudoTag(QString::fromLatin1(texto), tag).toLatin1();
}

QString DecodificarTextoXml(const QByteArray &texto)
{
    return EntidadesXml::fDecodificarSoap(texto);
}
