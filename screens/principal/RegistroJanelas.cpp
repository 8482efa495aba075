/*
 * Keeps the registry in two function-local statics, created on first use. One is a hash keyed by
 * the upper-cased name for lookup; the other lists the names as first given, for fNomes.
 */
#include "screens/principal/RegistroJanelas.h"

#include <QHash>

namespace {

QHash<QString, TRegistroJanelas::TJanela> &fJanelas()
{
    static QHash<QString, TRegistroJanelas::TJanela> janelas;
    return janelas;
}

QStringList &fNomesRegistrados()
{
    static QStringList nomes;
    return nomes;
}

} // namespace

void TRegistroJanelas::pRegistrar(const char *nome, TModoJanela modo, TCriar criar)
{
    const QString chave = QString::fromLatin1(nome).toUpper();
    // Only a new key adds a name. For example, "FrmParam" then "FRMPARAM" leaves one name,
    // "FrmParam", with the second call's entry.
    if (!fJanelas().contains(chave))
        fNomesRegistrados() << QString::fromLatin1(nome);
    fJanelas().insert(chave, TJanela{modo, std::move(criar)});
}

QStringList TRegistroJanelas::fNomes()
{
    return fNomesRegistrados();
}

const TRegistroJanelas::TJanela *TRegistroJanelas::fProcurar(const QString &nome)
{
    const auto it = fJanelas().constFind(nome.toUpper());
    return it == fJanelas().constEnd() ? nullptr : &it.value();
}
