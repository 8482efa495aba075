/*
 * Reads stored tax-authority answers from the test data directory and checks texts against an XSD
 * by running xmllint on a temporary copy. Schema paths are built from the source tree.
 */
#include "RetornoFixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace RetornoFixtures {

QString fLer(const QString &nome)
{
    QFile f(QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString fSchema(const QString &nome)
{
    return QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/") + nome;
}

QString fErrosSchema(const QString &texto, const QString &arquivoSchema)
{
    QTemporaryFile arquivo;
    if (!arquivo.open())
        return QStringLiteral("sem arquivo temporário");
    arquivo.write(texto.toUtf8());
    // Flush so that xmllint, a separate process, finds the whole text on disk. The temporary file
    // lives until this function returns.
    arquivo.flush();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                              QStringLiteral("--schema"), arquivoSchema, arquivo.fileName()});
    // A wait of more than 60 seconds is reported as text, so it cannot read as an empty report.
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint não terminou");
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    return QString::fromUtf8(xmllint.readAllStandardError());
}

} // namespace RetornoFixtures
