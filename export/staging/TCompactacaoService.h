#pragma once

#include <QString>

// The stored form of the XML columns of the staging tables: UTF-8, zlib (RFC 1950,
// default level), Base64 with a CR LF after every 76 characters. Rows written as
// plain XML by older versions stay readable: GetXMLBanco returns a text that is not
// valid Base64 unchanged.
class TCompactacaoService
{
public:
    // Empty for a blank text. Raises ECompactacaoXML when zlib fails.
    static QString compactarXML(const QString &xml);
    // Empty for a blank text. Raises ECompactacaoXML for a value that is not valid
    // Base64 or whose compressed data is corrupt or truncated.
    static QString descompactarXML(const QString &texto);
    // Whether a stored text is compressed: after removing every CR LF, a non-empty text
    // whose length is a multiple of 4, of Base64 characters with at most two "=" at the end.
    [[nodiscard]] static bool isValidBase64(const QString &texto);
    // The XML of a stored value: decompressed when it is valid Base64, else unchanged.
    static QString GetXMLBanco(const QString &armazenado);
};
