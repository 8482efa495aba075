/*
 * Converts between text and WIN1252 bytes through Qt's codecs, building a fresh encoder or decoder
 * on each call; when Qt lacks that codec, Latin-1 is used instead.
 */
#include "common/CodificacaoAnsi.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray fParaAnsi(const QString &texto)
{
    QStringEncoder codificador("windows-1252");
    if (!codificador.isValid())
        return texto.toLatin1();
    return codificador.encode(texto);
}

QString fDeAnsi(const QByteArray &bytes)
{
    QStringDecoder decodificador("windows-1252");
    if (!decodificador.isValid())
        return QString::fromLatin1(bytes);
    return decodificador.decode(bytes);
}
