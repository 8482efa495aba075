/*
 * Keeps the program's folder: a path stored by pDefinirCaminhoAplicacao wins; otherwise the
 * default is worked out again on every call and is never cached.
 */
#include "common/CaminhoAplicacao.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString g_caminho;

// Turns native separators into '/' and adds one at the end, so "C:\dados" becomes "C:/dados/".
QString fComSeparador(const QString &pasta)
{
    QString p = QDir::fromNativeSeparators(pasta);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString fCaminhoPadrao()
{
    const QString casa = qEnvironmentVariable("CORVEX_REINF_HOME");
    if (!casa.trimmed().isEmpty())
        return fComSeparador(casa.trimmed());
    // Read from the process itself, so it works before (or without) a Qt application object.
    const QFileInfo executavel(QStringLiteral("/proc/self/exe"));
    // This is empty where /proc is absent, and the code then falls through to the current working
    // folder.
    const QString alvo = executavel.symLinkTarget();
    if (!alvo.isEmpty())
        return fComSeparador(QFileInfo(alvo).absolutePath());
    return fComSeparador(QDir::currentPath());
}

} // namespace

QString fCaminhoAplicacao()
{
    return g_caminho.isEmpty() ? fCaminhoPadrao() : g_caminho;
}

void pDefinirCaminhoAplicacao(const QString &caminho)
{
    g_caminho = caminho.trimmed().isEmpty() ? QString() : fComSeparador(caminho.trimmed());
}
