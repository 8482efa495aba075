/*
 * Lets the user save a text file. The save dialog starts in the folder of the last successful save
 * of this run. The writer replaces the file through a temporary copy and reports success or
 * failure in a message, and a helper turns any string into a usable file name. Only a successful
 * fGravarTextoEscolhido updates the remembered folder that fEscolherArquivoSalvar reads.
 */
#include "screens/comum/SalvarArquivo.h"

#include "common/Mensagens.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The folder of the last file saved in this run: a second save goes beside the first.
QString &fUltimaPasta()
{
    // Function-local static: empty at start and shared by every window for the whole run.
    static QString pasta;
    return pasta;
}

} // namespace

QString fEscolherArquivoSalvar(QWidget *pai, const QString &sugerido, const QString &filtro)
{
    QString pasta = fUltimaPasta();
    // A remembered folder that no longer exists falls back to the documents folder, then to the
    // home folder.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar arquivo"), QDir(pasta).filePath(sugerido), filtro);
}

bool fGravarTextoEscolhido(const QString &arquivo, QString texto)
{
    const QString caminho = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file intact.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Text)) {
        pMostrarErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, saida.errorString()));
        return false;
    }
    // Non-empty text ends with exactly one added newline when it lacks one; empty text produces an
    // empty file.
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
        texto += QLatin1Char('\n');
    saida.write(texto.toUtf8());
    if (!saida.commit()) {
        pMostrarErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, saida.errorString()));
        return false;
    }
    // The folder is remembered only after the commit succeeded.
    fUltimaPasta() = QFileInfo(arquivo).absolutePath();
    pMostrarInformacao(QStringLiteral("Arquivo salvo com sucesso em %1 !").arg(caminho));
    return true;
}

QString fNomeArquivoSeguro(const QString &nome)
{
    QString seguro = nome;
    // Non-ASCII letters also become '_': "Razão S/A" gives "Raz_o_S_A".
    for (QChar &c : seguro)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-')
            && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return seguro;
}
