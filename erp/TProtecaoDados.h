#pragma once

#include <QString>

#include <optional>

// Keeps secrets stored in the database (the proxy certificate's password) unreadable
// to anyone but the user who stored them: AES-256-GCM with a random key of the user's
// own, kept in the user's configuration folder readable by the owner only. A protected
// value is text with a recognisable prefix; a value without it was stored before
// protection existed and is read as it is.
class TProtecaoDados
{
public:
    static QString fPrefixo();
    [[nodiscard]] static bool fProtegido(const QString &valor);
    // The key file (created on the first protection).
    static QString fArquivoChave();

    // nullopt when the key cannot be read or created.
    [[nodiscard]] static std::optional<QString> fProteger(const QString &texto);
    // The text in clear; a value without the prefix unchanged; nullopt when the value
    // was protected with another key or altered.
    [[nodiscard]] static std::optional<QString> fDesproteger(const QString &valor);
};
