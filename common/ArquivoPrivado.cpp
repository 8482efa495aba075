#include "common/ArquivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ArquivoPrivado {

bool fCriarPasta(const QString &pasta)
{
    const QFileInfo info(pasta);
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    const QString pai = info.absolutePath();
    if (pai != info.absoluteFilePath() && !fCriarPasta(pai))
        return false;
    // Made already closed: other users cannot open it even for an instant. Another
    // process that made it meanwhile is as good.
    return QDir().mkdir(info.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
           || QFileInfo(pasta).isDir();
}

bool fGarantirArquivo(const QString &arquivo)
{
    if (QFileInfo::exists(arquivo))
        return true;
    if (!fCriarPasta(QFileInfo(arquivo).absolutePath()))
        return false;
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
           || QFileInfo::exists(arquivo);
}

} // namespace ArquivoPrivado
