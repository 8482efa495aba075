/*
 * Writes service XML files by normalising the content to UTF-8 with a declaration and replacing
 * the target file in one step. Both Gravar overloads strip the "<-><->" marker, check for a UTF-8
 * declaration and pass bytes to fEscrever, which picks the folder, creates it, and writes through
 * a temporary file renamed over the target.
 */
#include "reinf/transmission/TGravadorXml.h"

#include "common/CodificacaoAnsi.h"
#include "reinf/transmission/ECvxDFeException.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

const QString DeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

bool fDeclaraUtf8(const QString &texto)
{
    // Only the first 50 characters are checked, case-insensitively, and only the double-quoted
    // form counts.
    return texto.left(50).contains(QLatin1String("encoding=\"utf-8\""), Qt::CaseInsensitive);
}

QString fComSeparador(QString pasta)
{
    // A blank folder stays empty so the caller falls back to the next candidate; any other gets a
    // trailing "/".
    pasta = QDir::fromNativeSeparators(pasta.trimmed());
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

bool fEscrever(const QString &NomeArquivo, const QByteArray &bytes, const QString &aPath,
               const QString &pathSalvar)
{
    if (NomeArquivo.trimmed().isEmpty())
        throw ECvxDFeException(QStringLiteral("Erro ao salvar.\r\nNome de arquivo não informado"));
    const QFileInfo info(QDir::fromNativeSeparators(NomeArquivo));
    // A bare file name carries no folder of its own, so aPath and then pathSalvar are tried.
    QString pasta = NomeArquivo.contains(QLatin1Char('/')) || NomeArquivo.contains(QLatin1Char('\\'))
        ? fComSeparador(info.path())
        : QString();
    if (pasta.isEmpty())
        pasta = fComSeparador(aPath);
    if (pasta.isEmpty())
        pasta = fComSeparador(pathSalvar);
    // mkpath also succeeds when the folder exists; with every candidate empty the file lands in
    // the current directory.
    if (!pasta.isEmpty() && !QDir().mkpath(pasta))
        throw ECvxDFeException(QStringLiteral("Erro ao salvar.\r\nNão foi possível criar a pasta ") + pasta);

    // Written beside the file under a temporary name and renamed over it, so the file
    // is either the old or the new one, never half written. These files are copies for
    // the user (the database keeps what a send stored), so they are not forced to the
    // disk one by one: a send of 100 events writes over 200 of them.
    const QString destino = pasta + info.fileName();
    QTemporaryFile arquivo(destino + QStringLiteral(".XXXXXX"));
    if (!arquivo.open() || arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw ECvxDFeException(QStringLiteral("Erro ao salvar.\r\n") + arquivo.errorString());
    // QTemporaryFile creates its file readable by the owner only; these permissions let group and
    // others read the final file.
    static_cast<void>(arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                             | QFileDevice::ReadOther));
    arquivo.close();
    std::error_code erro;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(arquivo.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(destino).toStdString()), erro);
    // On a failed rename the temporary file is still auto-removed when arquivo goes out of scope,
    // so no stray copy is left.
    if (erro)
        throw ECvxDFeException(QStringLiteral("Erro ao salvar.\r\n") + QString::fromLocal8Bit(erro.message()));
    // After the rename the temporary name no longer exists, so removal is turned off.
    arquivo.setAutoRemove(false);
    return true;
}

} // namespace

bool TGravadorXml::Gravar(const QString &NomeArquivo, const QString &ConteudoXML, const QString &aPath,
                          const QString &pathSalvar)
{
    QString conteudo = ConteudoXML;
    conteudo.remove(QStringLiteral("<-><->"));
    if (!fDeclaraUtf8(conteudo))
        conteudo.prepend(DeclaracaoUtf8);
    return fEscrever(NomeArquivo, conteudo.toUtf8(), aPath, pathSalvar);
}

bool TGravadorXml::Gravar(const QString &NomeArquivo, const QByteArray &ConteudoXML, const QString &aPath,
                          const QString &pathSalvar, bool ConteudoEhUTF8)
{
    QByteArray conteudo = ConteudoXML;
    conteudo.replace("<-><->", "");
    // A document already declaring UTF-8 is written as is, even when ConteudoEhUTF8 is false.
    if (fDeclaraUtf8(QString::fromLatin1(conteudo.left(50))))
        return fEscrever(NomeArquivo, conteudo, aPath, pathSalvar);
    const QByteArray utf8 = ConteudoEhUTF8 ? conteudo : fDeAnsi(conteudo).toUtf8();
    return fEscrever(NomeArquivo, DeclaracaoUtf8.toUtf8() + utf8, aPath, pathSalvar);
}
