#include "common/SegredosSistema.h"

#include "common/ArquivoPrivado.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace SegredosSistema {

QString fArquivo()
{
    const QString env = qEnvironmentVariable("CORVEX_REINF_SEGREDOS");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/CorvexReinf/segredos.ini");
}

QString fValor(const char *nome)
{
    QSettings s(fArquivo(), QSettings::IniFormat);
    return s.value(QString::fromLatin1(nome)).toString();
}

bool fGravar(const char *nome, const QString &valor)
{
    const QString arquivo = fArquivo();
    // The file exists, closed, before a value is in it: the settings writer then keeps
    // its mode on the copy it renames into place.
    if (!ArquivoPrivado::fGarantirArquivo(arquivo))
        return false;
    {
        QSettings s(arquivo, QSettings::IniFormat);
        s.setValue(QString::fromLatin1(nome), valor);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    // Secrets: readable by the owner only.
    return QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace SegredosSistema
