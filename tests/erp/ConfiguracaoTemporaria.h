#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the user's configuration folder and the secrets file at a fresh folder for
// the life of the object, so keys and secrets of a test never touch the real ones.
class ConfiguracaoTemporaria
{
public:
    ConfiguracaoTemporaria()
        : m_xdg(qgetenv("XDG_CONFIG_HOME")), m_segredos(qgetenv("CORVEX_REINF_SEGREDOS"))
    {
        qputenv("XDG_CONFIG_HOME", m_pasta.path().toLocal8Bit());
        qputenv("CORVEX_REINF_SEGREDOS", (m_pasta.path() + QStringLiteral("/segredos.ini")).toLocal8Bit());
    }
    ~ConfiguracaoTemporaria()
    {
        pRestaurar("XDG_CONFIG_HOME", m_xdg);
        pRestaurar("CORVEX_REINF_SEGREDOS", m_segredos);
    }
    ConfiguracaoTemporaria(const ConfiguracaoTemporaria &) = delete;
    ConfiguracaoTemporaria &operator=(const ConfiguracaoTemporaria &) = delete;

    QString pasta() const { return m_pasta.path(); }

private:
    static void pRestaurar(const char *nome, const QByteArray &valor)
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }

    QTemporaryDir m_pasta;
    QByteArray m_xdg;
    QByteArray m_segredos;
};
