/*
 * Signs data with the held private key through OpenSSL's one-shot DigestSign. A signing context
 * prepared for the current key and digest is kept, and each call copies it. Failures raise
 * ECvxDFeException with the text of OpenSSL's most recent queued error.
 */
#include "reinf/transmission/TCertificadoCarregado.h"

#include "reinf/transmission/ECvxDFeException.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

const EVP_MD *fMd(TSSLDgst dgst)
{
    switch (dgst) {
    case TSSLDgst::dgstSHA256:
        return EVP_sha256();
    case TSSLDgst::dgstSHA512:
        return EVP_sha512();
    default:
        return EVP_sha1();
    }
}

// Takes the most recent queued error and then empties the queue, so a later failure does not
// report this one again. With an empty queue, it falls back to a fixed text.
QString fUltimoErroOpenSSL()
{
    const unsigned long e = ERR_peek_last_error();
    ERR_clear_error();
    if (!e)
        return QStringLiteral("assinatura recusada");
    char texto[256] = {};
    ERR_error_string_n(e, texto, sizeof texto);
    return QString::fromLatin1(texto);
}

} // namespace

// The cached context was initialised with the old key, so it is dropped before the key is
// replaced. A null key is accepted, and fAssinar then raises.
void TCertificadoCarregado::pDefinirChave(TChavePropria novaChave)
{
    FModelo.reset();
    FModeloDgst = -1;
    chave = std::move(novaChave);
}

QByteArray TCertificadoCarregado::fAssinar(const QByteArray &dados, TSSLDgst dgst)
{
    const QString falha = QStringLiteral("Falha em obter Provedor de Criptografia do Certificado. Erro: ");
    if (!chave)
        throw ECvxDFeException(QStringLiteral("O recipiente da chave não pôde ser aberto"));
    const int idDgst = EVP_MD_get_type(fMd(dgst));
    // Rebuilt when missing or prepared for another digest, e.g. a SHA-1 call after a SHA-256 one.
    // FModeloDgst stays -1 until initialisation succeeds, so a failed set-up is tried again on the
    // next call.
    if (!FModelo || FModeloDgst != idDgst) {
        FModelo.reset(EVP_MD_CTX_new());
        FModeloDgst = -1;
        if (!FModelo || EVP_DigestSignInit(FModelo.get(), nullptr, fMd(dgst), nullptr, chave.get()) != 1)
            throw ECvxDFeException(falha + fUltimoErroOpenSSL());
        FModeloDgst = idDgst;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Each call signs on a copy, because DigestSign finalises its context; this keeps the model
    // reusable.
    if (!ctx || EVP_MD_CTX_copy_ex(ctx.get(), FModelo.get()) != 1)
        throw ECvxDFeException(falha + fUltimoErroOpenSSL());
    const auto *p = reinterpret_cast<const unsigned char *>(dados.constData());
    // The key's size is the maximum signature length. The buffer is then cut to the length
    // DigestSign reports back in tamanho.
    size_t tamanho = size_t(EVP_PKEY_get_size(chave.get()));
    QByteArray assinatura(qsizetype(tamanho), Qt::Uninitialized);
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(assinatura.data()), &tamanho, p,
                       size_t(dados.size()))
        != 1)
        throw ECvxDFeException(falha + fUltimoErroOpenSSL());
    assinatura.resize(qsizetype(tamanho));
    return assinatura;
}
