/*
 * Opens the help page in the default browser. The address is read from the user-scope INI
 * settings, the window's own query is added to it, and the user is warned when the address is
 * missing, malformed or not http(s), or when the browser cannot be opened.
 */
#include "screens/comum/AjudaOnline.h"

#include "common/Mensagens.h"

#include <QDesktopServices>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

void pAbrirAjuda(const QString &consulta)
{
    QSettings configuracao(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("CorvexReinf"),
                           QStringLiteral("CorvexReinf"));
    const QString endereco = configuracao.value(QStringLiteral("Ajuda/Endereco")).toString().trimmed();
    QUrl url(endereco, QUrl::StrictMode);
    // An empty text, an address that fails strict parsing, or any other scheme all give the
    // warning, which names the settings file.
    if (endereco.isEmpty() || !url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        pMostrarAviso(QStringLiteral("O endereço da ajuda não está configurado (Ajuda/Endereco em %1).")
                          .arg(configuracao.fileName()));
        return;
    }
    // The window's items are appended after any already in the address: "?a=1" plus "menu=784"
    // becomes "?a=1&menu=784".
    if (!consulta.isEmpty()) {
        QUrlQuery itens(url);
        const QUrlQuery pagina(consulta);
        for (const auto &[nome, valor] : pagina.queryItems())
            itens.addQueryItem(nome, valor);
        url.setQuery(itens);
    }
    if (!QDesktopServices::openUrl(url))
        pMostrarAviso(QStringLiteral("Não foi possível abrir a ajuda em %1.").arg(url.toString()));
}
