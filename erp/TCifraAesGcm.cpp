/*
 * Seals and opens byte strings with AES-256-GCM through OpenSSL's EVP interface. fCifrar draws a
 * fresh nonce, encrypts and appends the tag; fDecifrar splits a package back into nonce, cipher
 * text and tag and returns the text only when the tag checks against the key and the associated
 * data.
 */
#include "erp/TCifraAesGcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int TamanhoNonce = 12;
constexpr int TamanhoTag = 16;

using TContexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TContexto fNovoContexto()
{
    return TContexto(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// Views a byte array as the unsigned bytes OpenSSL expects; the non-const overload gives writable
// storage for output.
const unsigned char *fBytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

unsigned char *fBytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

} // namespace

std::optional<QByteArray> TCifraAesGcm::fBytesAleatorios(int quantidade)
{
    QByteArray bytes(quantidade, '\0');
    if (RAND_bytes(fBytes(bytes), quantidade) != 1)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> TCifraAesGcm::fCifrar(const QByteArray &chave, const QByteArray &texto,
                                                const QByteArray &dadosAssociados)
{
    if (chave.size() != TamanhoChave)
        return std::nullopt;
    // A new random nonce per call, so the same text sealed twice gives different packages.
    const auto nonce = fBytesAleatorios(TamanhoNonce);
    auto ctx = fNovoContexto();
    if (!nonce || !ctx)
        return std::nullopt;

    QByteArray cifrado(texto.size(), '\0');
    QByteArray tag(TamanhoTag, '\0');
    int n = 0;
    int total = 0;
    // Selects the cipher first, then the nonce length, then key and nonce; the associated data go
    // in with no output buffer so they are authenticated but not encrypted.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, fBytes(chave), fBytes(*nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &n, fBytes(dadosAssociados),
                             static_cast<int>(dadosAssociados.size()))
               != 1
        || EVP_EncryptUpdate(ctx.get(), fBytes(cifrado), &n, fBytes(texto),
                             static_cast<int>(texto.size()))
               != 1)
        return std::nullopt;
    total = n;
    if (EVP_EncryptFinal_ex(ctx.get(), fBytes(cifrado) + total, &n) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamanhoTag, fBytes(tag)) != 1)
        return std::nullopt;
    // GCM adds no padding, so the cipher text keeps the text's size: 5 bytes of text make a 12 + 5
    // + 16 = 33-byte package.
    cifrado.truncate(total + n);
    QByteArray protegido = *nonce;
    protegido.append(cifrado).append(tag);
    return protegido;
}

std::optional<QByteArray> TCifraAesGcm::fDecifrar(const QByteArray &chave, const QByteArray &pacote,
                                                  const QByteArray &dadosAssociados)
{
    // Anything shorter than 28 bytes cannot hold a nonce and a tag.
    if (chave.size() != TamanhoChave || pacote.size() < TamanhoNonce + TamanhoTag)
        return std::nullopt;
    const QByteArray nonce = pacote.left(TamanhoNonce);
    // Kept non-const because OpenSSL takes the tag through a writable pointer.
    QByteArray tag = pacote.right(TamanhoTag);
    const QByteArray cifrado = pacote.mid(TamanhoNonce, pacote.size() - TamanhoNonce - TamanhoTag);
    auto ctx = fNovoContexto();
    if (!ctx)
        return std::nullopt;

    QByteArray texto(cifrado.size(), '\0');
    int n = 0;
    int total = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, fBytes(chave), fBytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &n, fBytes(dadosAssociados),
                             static_cast<int>(dadosAssociados.size()))
               != 1
        || EVP_DecryptUpdate(ctx.get(), fBytes(texto), &n, fBytes(cifrado),
                             static_cast<int>(cifrado.size()))
               != 1)
        return std::nullopt;
    total = n;
    // The expected tag is set before finalising; the final step fails on a mismatch, so an altered
    // package yields nullopt, not text.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamanhoTag, fBytes(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), fBytes(texto) + total, &n) != 1)
        return std::nullopt;
    texto.truncate(total + n);
    return texto;
}
