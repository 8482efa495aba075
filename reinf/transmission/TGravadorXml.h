#pragma once

#include <QByteArray>
#include <QString>

// Writes the XML files of the services (requests, answers, receipts).
class TGravadorXml
{
public:
    // Writes one file. The folder is the one in `NomeArquivo`, else `aPath`, else
    // `pathSalvar`; missing folders are created and an existing file is replaced.
    // "<-><->" is removed from the content. Content whose first 50 characters declare
    // encoding="utf-8" is written unchanged; other content gets the UTF-8 declaration in
    // front. Raises ECvxDFeException "Erro ao salvar.\r\n" + the system's message.
    [[nodiscard]] static bool Gravar(const QString &NomeArquivo, const QString &ConteudoXML, const QString &aPath,
                       const QString &pathSalvar);
    // The same for 8-bit content: taken as UTF-8 when `ConteudoEhUTF8`, else as the
    // Windows code page and converted.
    [[nodiscard]] static bool Gravar(const QString &NomeArquivo, const QByteArray &ConteudoXML, const QString &aPath,
                       const QString &pathSalvar, bool ConteudoEhUTF8);
};
