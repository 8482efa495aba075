/*
 * Holds the file settings owned by a TConfiguracoes, which is its Qt parent and supplies the
 * web-service resource name. The folder getters fill an empty setting with a default under the
 * program folder on first read. They return the path trimmed and ending in a separator.
 * IniServicos fills its default the same way but returns the path as stored.
 */
#include "reinf/transmission/TArquivosConf.h"

#include "common/CaminhoAplicacao.h"
#include "reinf/transmission/TConfiguracoes.h"
#include "reinf/transmission/TWebServicesConf.h"

#include <QDir>

namespace {

// Adds the native separator only when the trimmed path is non-empty and ends in neither "/" nor
// the native separator. So "C:\Docs" gains one, "Docs/" is kept, and "" stays empty.
QString fComSeparador(const QString &pasta)
{
    QString p = pasta.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')) && !p.endsWith(QDir::separator()))
        p += QDir::separator();
    return p;
}

} // namespace

TArquivosConf::TArquivosConf(TConfiguracoes &AOwner)
    : QObject(&AOwner), fpConfiguracoes(AOwner)
{
    setObjectName(QStringLiteral("ArquivosConf"));
}

// Copies through the getters, so a source folder that was empty arrives here as its resolved
// default, not as empty.
void TArquivosConf::Assign(const TArquivosConf &DeArquivosConf)
{
    SetSalvar(DeArquivosConf.Salvar());
    SetPathSalvar(DeArquivosConf.PathSalvar());
    SetPathSchemas(DeArquivosConf.PathSchemas());
    SetIniServicos(DeArquivosConf.IniServicos());
}

QString TArquivosConf::PathSalvar() const
{
    // A setting of only spaces also counts as empty. The default is stored in the member, so later
    // reads return the stored text without building it again.
    if (FPathSalvar.trimmed().isEmpty())
        FPathSalvar = fCaminhoAplicacao() + QStringLiteral("Docs");
    return fComSeparador(FPathSalvar);
}

QString TArquivosConf::PathSchemas() const
{
    if (FPathSchemas.trimmed().isEmpty())
        FPathSchemas = fCaminhoAplicacao() + QStringLiteral("Schemas");
    return fComSeparador(FPathSchemas);
}

QString TArquivosConf::IniServicos() const
{
    // The resource name is read on the first read with an empty setting; after that the stored
    // path is returned without recomputing.
    if (FIniServicos.trimmed().isEmpty())
        FIniServicos = fCaminhoAplicacao() + fpConfiguracoes.WebServices().ResourceName() + QStringLiteral(".ini");
    return FIniServicos;
}
