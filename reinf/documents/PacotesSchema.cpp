/*
 * Chooses the schema file that checks a document, from the layout files at the schema folder's top
 * and dated package subfolders. It also refuses a document with an alphanumeric CNPJ when the
 * chosen file does not accept one. pExigirPacoteCNPJAlfanumerico chains the other three functions
 * in order: the document check, then the file choice, then a text search of that file.
 */
#include "reinf/documents/PacotesSchema.h"

#include "common/RotinasDocumento.h"
#include "reinf/documents/ECvxReinfException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString fArquivoSchemaDoPacote(const QString &pasta, const QString &nome)
{
    const QString arquivo = nome + QStringLiteral(".xsd");
    QDir dir(pasta);
    // Package folders are named from their date: the greatest name is the newest.
    const QStringList pacotes = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    // The reverse name order makes the first subfolder holding the file the one returned: when
    // "2025-a" and "2026-b" both hold it, "2026-b" is returned.
    for (const QString &pacote : pacotes) {
        const QString candidato = dir.filePath(pacote + QLatin1Char('/') + arquivo);
        if (QFileInfo(candidato).isFile())
            return candidato;
    }
    // No package holds the file, so the top-level path is built by plain concatenation and
    // returned even when no file exists there.
    return pasta + arquivo;
}

bool fSchemaAceitaCNPJAlfanumerico(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A byte search of the whole file for the literal text "[0-9A-Z]". A file that cannot be
    // opened counts as not accepting.
    return f.readAll().contains("[0-9A-Z]");
}

bool fDocumentoComCNPJAlfanumerico(const QString &xml)
{
    // The first pattern captures the 14 characters after "ID" and one digit in an id or Id
    // attribute. The second captures the text of every element whose name starts with nrInsc or
    // cnpj.
    static const QRegularExpression id(QStringLiteral("\\s[iI]d=\"ID\\d([0-9A-Z]{14})"));
    static const QRegularExpression inscricao(QStringLiteral("<(?:nrInsc|cnpj)\\w*>([^<]*)</"));
    const auto m = id.match(xml);
    if (m.hasMatch() && fInscricaoAlfanumerica(m.captured(1)))
        return true;
    // Each match is passed to fInscricaoAlfanumerica, and the first one it accepts ends the
    // search.
    auto it = inscricao.globalMatch(xml);
    while (it.hasNext())
        if (fInscricaoAlfanumerica(it.next().captured(1)))
            return true;
    return false;
}

void pExigirPacoteCNPJAlfanumerico(const QString &xml, const QString &pasta, const QString &nome,
                                   const QString &documento)
{
    // Documents without an alphanumeric inscription are never checked against the schema text.
    if (!fDocumentoComCNPJAlfanumerico(xml))
        return;
    const QString arquivo = fArquivoSchemaDoPacote(pasta, nome);
    // An unreadable file gives false here as well, so it also raises the exception below.
    if (fSchemaAceitaCNPJAlfanumerico(arquivo))
        return;
    throw ECvxReinfException(
        QStringLiteral("%1 tem CNPJ alfanumérico e a pasta de schemas não tem o pacote que o aceita: "
                       "falta o pacote de schemas do CNPJ alfanumérico (XSD EFD-Reinf v2.1.2 de 23/09/2026, "
                       "NT 03/2026) com o arquivo %2.xsd, numa subpasta de %3. Nada foi enviado.")
            .arg(documento, nome, QDir::toNativeSeparators(pasta)));
}
