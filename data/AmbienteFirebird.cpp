/*
 * Points Firebird's lock folder at a per-user temporary folder named after the effective user id,
 * with owner-only access. Nothing changes when FIREBIRD_LOCK is already set or the process runs as
 * root.
 */
#include "data/AmbienteFirebird.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

void pPrepararAmbienteFirebird()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK") || ::geteuid() == 0)
        return;
    const QString pasta = QDir::tempPath() + QStringLiteral("/corvex-firebird-%1").arg(::geteuid());
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}
