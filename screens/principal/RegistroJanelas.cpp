#include "screens/principal/RegistroJanelas.h"

#include <QHash>

namespace {

QHash<QString, TRegistroJanelas::TJanela> &fJanelas()
{
    static QHash<QString, TRegistroJanelas::TJanela> janelas;
    return janelas;
}

} // namespace

void TRegistroJanelas::pRegistrar(const char *nome, TModoJanela modo, TCriar criar)
{
    fJanelas().insert(QString::fromLatin1(nome).toUpper(), TJanela{modo, std::move(criar)});
}

const TRegistroJanelas::TJanela *TRegistroJanelas::fProcurar(const QString &nome)
{
    const auto it = fJanelas().constFind(nome.toUpper());
    return it == fJanelas().constEnd() ? nullptr : &it.value();
}
