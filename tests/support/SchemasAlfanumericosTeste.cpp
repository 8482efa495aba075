/*
 * Builds a schema folder for the alphanumeric-CNPJ tests. Every project .xsd is copied to the top,
 * and the package files (2.1.2, asynchronous batch, xmldsig) also get a copy in the Pacote
 * subfolder with their inscription and Id patterns widened.
 */
#include "support/SchemasAlfanumericosTeste.h"

#include <QDir>
#include <QFile>

namespace SchemasAlfanumericosTeste {

// Does exact text replacements that include the surrounding quotes, so only attribute values equal
// to these patterns change. For example, "[0-9]{8}|[0-9]{11}|[0-9]{14}" allows letters in the 8-
// and 14-character forms while the 11-digit form stays numeric.
QString fAlargarPadroes(QString texto)
{
    texto.replace(QStringLiteral("\"[0-9]{8}|[0-9]{11}|[0-9]{14}\""), QStringLiteral("\"[0-9A-Z]{8}|[0-9]{11}|[0-9A-Z]{14}\""));
    texto.replace(QStringLiteral("\"[0-9]{11}|[0-9]{8}|[0-9]{14}\""), QStringLiteral("\"[0-9]{11}|[0-9A-Z]{8}|[0-9A-Z]{14}\""));
    texto.replace(QStringLiteral("\"I{1}D{1}[0-9]{34}\""), QStringLiteral("\"ID[0-9]{1}[0-9A-Z]{14}[0-9]{19}\""));
    texto.replace(QStringLiteral("\"[0-9]{12}|[0-9]{14}\""), QStringLiteral("\"[0-9]{12}|[0-9A-Z]{14}\""));
    texto.replace(QStringLiteral("\"\\d{14}\""), QStringLiteral("\"[0-9A-Z]{14}\""));
    return texto;
}

QString fCriarPasta(const QString &destino)
{
    const QDir origem(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas"));
    QDir dir(destino);
    // mkpath creates both destino and the package subfolder when they are missing.
    if (!dir.mkpath(QString::fromLatin1(Pacote)))
        return {};
    const QString pacote = dir.filePath(QString::fromLatin1(Pacote));
    for (const QString &nome : origem.entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
        // QFile::copy refuses to overwrite, so filling an already filled folder returns empty.
        if (!QFile::copy(origem.filePath(nome), dir.filePath(nome)))
            return {};
        // Only these files get a widened copy in the subfolder; the rest exist at the top level
        // only.
        const bool doPacote = nome.endsWith(QLatin1String("-v2_01_02.xsd")) || nome.contains(QLatin1String("Assincrono"))
                              || nome == QLatin1String("xmldsig-core-schema.xsd");
        if (!doPacote)
            continue;
        QFile de(origem.filePath(nome));
        QFile para(pacote + QLatin1Char('/') + nome);
        if (!de.open(QIODevice::ReadOnly) || !para.open(QIODevice::WriteOnly))
            return {};
        para.write(fAlargarPadroes(QString::fromUtf8(de.readAll())).toUtf8());
    }
    return dir.absolutePath() + QLatin1Char('/');
}

} // namespace SchemasAlfanumericosTeste
