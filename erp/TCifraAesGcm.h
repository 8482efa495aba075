#pragma once

#include <QByteArray>

#include <optional>

// AES-256-GCM over OpenSSL's libcrypto. The package it makes is the 12-byte nonce,
// the cipher text and the 16-byte tag, in that order.
class TCifraAesGcm
{
public:
    static constexpr int TamanhoChave = 32;

    // Bytes from the system's cryptographic generator; nullopt when it fails.
    [[nodiscard]] static std::optional<QByteArray> fBytesAleatorios(int quantidade);
    // nullopt when the key has the wrong size or the library fails.
    [[nodiscard]] static std::optional<QByteArray> fCifrar(const QByteArray &chave, const QByteArray &texto,
                                             const QByteArray &dadosAssociados);
    // nullopt when the package was not made with this key and associated data, or was
    // altered.
    [[nodiscard]] static std::optional<QByteArray> fDecifrar(const QByteArray &chave, const QByteArray &pacote,
                                               const QByteArray &dadosAssociados);
};
