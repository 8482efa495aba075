#pragma once

#include <QByteArray>
#include <QString>

// Text routines that unwrap the web services' answers. Hand-made on purpose: callers rely
// on their exact behaviour with odd answers (prefixes, entities, nested tags).

// The content of the first element named `tag`, compared in upper case: from the first
// ">" after the first "<tag" up to the "<" in front of the first "/tag". When either is
// missing, the same with the prefix "NS2:"; otherwise empty.
QString ExtrairConteudoTag(const QString &texto, const QString &tag);
QByteArray ExtrairConteudoTag(const QByteArray &texto, const QString &tag);

// The text handed to a return reader: the bytes decoded as UTF-8 (bytes that are no
// valid UTF-8 are taken unchanged, as single-byte characters), then the XML and
// accented-letter entities replaced one kind after the other, "&amp;" first.
QString DecodificarTextoXml(const QByteArray &texto);
