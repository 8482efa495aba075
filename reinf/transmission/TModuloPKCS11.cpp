/*
 * Keeps one libp11 context per PKCS#11 module path for the whole process, and lists certificates
 * on, logs into and takes keys from the tokens in its slots. fAbrir loads a module once and caches
 * it in a process-wide table guarded by travaModulos; the slots are enumerated there once, and
 * every later call works on that same list. Each instance's calls go through its own mutex, so
 * libp11 is never entered twice at once for one module. A separate process-wide set, guarded by
 * travaPins, records the certificate serial numbers whose PIN was already handed over.
 */
#include "reinf/transmission/TModuloPKCS11.h"

#include <libp11.h>
#include <openssl/err.h>

#include <QHash>
#include <QSet>

#include <mutex>

// Per-module state: trava guards every libp11 call on ctx and on listaSlots, which holds nSlots
// entries.
struct TModuloPKCS11::TDados
{
    std::mutex trava;
    PKCS11_CTX *ctx = nullptr;
    PKCS11_SLOT *listaSlots = nullptr;
    unsigned int nSlots = 0;
};

namespace {

std::mutex travaModulos;
QHash<QString, TModuloPKCS11 *> &modulos()
{
    // Never freed, not even at exit: a module unloaded while a token key is still held
    // (by a facade that outlives static destruction) would crash the signer.
    static auto *lista = new QHash<QString, TModuloPKCS11 *>;
    return *lista;
}

std::mutex travaPins;
// Process-wide set guarded by travaPins; a serial stays in it from pRegistrarPin until
// fRemoverPin.
QSet<QString> &seriesComPin()
{
    static QSet<QString> series;
    return series;
}

// X509_up_ref adds a reference that the shared_ptr releases with X509_free, so the certificate
// stays valid on its own reference.
std::shared_ptr<X509> fReferencia(X509 *cert)
{
    X509_up_ref(cert);
    return std::shared_ptr<X509>(cert, X509_free);
}

bool fMesmoId(const PKCS11_KEY &chave, const PKCS11_CERT &cert)
{
    // Ids match only with equal length and equal bytes; two empty ids match.
    return chave.id_len == cert.id_len && (cert.id_len == 0 || memcmp(chave.id, cert.id, cert.id_len) == 0);
}

QString fErroOpenSSL(unsigned long erro)
{
    // The buffer is zero-filled and passed with its size, so the text is cut to 255 characters and
    // always terminated.
    char texto[256] = {};
    ERR_error_string_n(erro, texto, sizeof texto);
    return QString::fromLatin1(texto);
}

} // namespace

TModuloPKCS11 *TModuloPKCS11::fAbrir(const QString &caminho)
{
    std::lock_guard<std::mutex> g(travaModulos);
    // A cached module is returned without loading it again.
    if (TModuloPKCS11 *m = modulos().value(caminho))
        return m;
    PKCS11_CTX *ctx = PKCS11_CTX_new();
    if (!ctx)
        return nullptr;
    // An empty path or a failed load is not cached, so a later call tries again. The error queue
    // is cleared so the failure is not reported by a later call.
    if (caminho.isEmpty() || PKCS11_CTX_load(ctx, caminho.toLocal8Bit().constData()) != 0) {
        ERR_clear_error();
        PKCS11_CTX_free(ctx);
        return nullptr;
    }
    auto *m = new TModuloPKCS11;
    m->d = std::make_unique<TDados>();
    m->d->ctx = ctx;
    // A failed enumeration leaves the module cached with no slots, so fCertificados returns an
    // empty list for it.
    if (PKCS11_enumerate_slots(ctx, &m->d->listaSlots, &m->d->nSlots) != 0) {
        ERR_clear_error();
        m->d->listaSlots = nullptr;
        m->d->nSlots = 0;
    }
    // The slots are read once: libp11 keeps each slot's sessions and login in them, and
    // reading them again would drop the logins other facades rely on.
    modulos().insert(caminho, m);
    return m;
}

TModuloPKCS11::~TModuloPKCS11()
{
    if (!d)
        return;
    // Slots are released while the context is still loaded, before it is unloaded and freed.
    if (d->listaSlots)
        PKCS11_release_all_slots(d->ctx, d->listaSlots, d->nSlots);
    PKCS11_CTX_unload(d->ctx);
    PKCS11_CTX_free(d->ctx);
}

QList<TModuloPKCS11::TCertificadoToken> TModuloPKCS11::fCertificados()
{
    std::lock_guard<std::mutex> g(d->trava);
    QList<TCertificadoToken> lista;
    for (unsigned int i = 0; i < d->nSlots; ++i) {
        PKCS11_SLOT *slot = &d->listaSlots[i];
        // Slots without a token, or with an uninitialized token, are skipped.
        if (!slot->token || !slot->token->initialized)
            continue;
        PKCS11_CERT *certs = nullptr;
        unsigned int nCerts = 0;
        // A token whose certificates cannot be listed is skipped; a token whose keys cannot be
        // listed is treated as holding none.
        if (PKCS11_enumerate_certs(slot->token, &certs, &nCerts) != 0) {
            ERR_clear_error();
            continue;
        }
        PKCS11_KEY *chaves = nullptr;
        unsigned int nChaves = 0;
        if (PKCS11_enumerate_public_keys(slot->token, &chaves, &nChaves) != 0) {
            ERR_clear_error();
            nChaves = 0;
        }
        for (unsigned int c = 0; c < nCerts; ++c) {
            if (!certs[c].x509)
                continue;
            TCertificadoToken item;
            item.x509 = fReferencia(certs[c].x509);
            item.slot = slot;
            // A token that requires a login counts as A3 without looking at its keys; otherwise a
            // public key with the certificate's id is needed.
            bool temChave = slot->token->loginRequired != 0;
            for (unsigned int k = 0; !temChave && k < nChaves; ++k)
                temChave = fMesmoId(chaves[k], certs[c]);
            item.tipo = temChave ? TSSLTipoCertificado::tpcA3 : TSSLTipoCertificado::tpcDesconhecido;
            lista.append(item);
        }
    }
    return lista;
}

bool TModuloPKCS11::fLogado(PKCS11_SLOT *slot)
{
    std::lock_guard<std::mutex> g(d->trava);
    int logado = 0;
    if (PKCS11_is_logged_in(slot, 0, &logado) != 0) {
        ERR_clear_error();
        return false;
    }
    return logado != 0;
}

TModuloPKCS11::TResultadoLogin TModuloPKCS11::fLogin(PKCS11_SLOT *slot, const QByteArray &pin, QString &erro)
{
    std::lock_guard<std::mutex> g(d->trava);
    int logado = 0;
    // A token already logged in returns rlOk without using pin; the clear that follows discards
    // any error left by the check.
    if (PKCS11_is_logged_in(slot, 0, &logado) == 0 && logado)
        return TResultadoLogin::rlOk;
    ERR_clear_error();
    // A token with its own PIN pad asks for the PIN itself; any other token is never
    // tried with an empty PIN, which would count as a wrong attempt towards its lock.
    const bool teclado = slot->token && slot->token->secureLogin;
    if (pin.isEmpty() && !teclado) {
        erro = QStringLiteral("PIN não informado");
        return TResultadoLogin::rlOutroErro;
    }
    const QByteArray copia = pin;  // zero-terminated for the C call
    // An empty pin only gets here for a PIN-pad token, and is passed as nullptr so the token reads
    // the PIN itself.
    if (PKCS11_login(slot, 0, pin.isEmpty() ? nullptr : copia.constData()) == 0)
        return TResultadoLogin::rlOk;
    const unsigned long e = ERR_peek_last_error();
    ERR_clear_error();
    // Only PKCS#11 return codes are mapped. Any other failure becomes rlOutroErro with the OpenSSL
    // text, or with a fixed text when the error queue was empty.
    if (ERR_GET_LIB(e) == ERR_get_CKR_code()) {
        switch (ERR_GET_REASON(e)) {
        case 0xa0: // CKR_PIN_INCORRECT
        case 0xa1: // CKR_PIN_INVALID
        case 0xa2: // CKR_PIN_LEN_RANGE
            return TResultadoLogin::rlPinErrado;
        case 0xa4: // CKR_PIN_LOCKED
            return TResultadoLogin::rlPinBloqueado;
        default:
            break;
        }
    }
    erro = e ? fErroOpenSSL(e) : QStringLiteral("login recusado pelo token");
    return TResultadoLogin::rlOutroErro;
}

void TModuloPKCS11::pLogout(PKCS11_SLOT *slot)
{
    std::lock_guard<std::mutex> g(d->trava);
    // Logout errors are dropped, not reported.
    PKCS11_logout(slot);
    ERR_clear_error();
}

TChavePropria TModuloPKCS11::fChavePrivada(PKCS11_SLOT *slot, X509 *cert)
{
    std::lock_guard<std::mutex> g(d->trava);
    if (!slot->token)
        return nullptr;
    PKCS11_CERT *certs = nullptr;
    unsigned int nCerts = 0;
    if (PKCS11_enumerate_certs(slot->token, &certs, &nCerts) != 0) {
        ERR_clear_error();
        return nullptr;
    }
    for (unsigned int c = 0; c < nCerts; ++c) {
        // The certificate is found with X509_cmp against the token's list, and the first match
        // decides. Its key is null when libp11 finds none for it.
        if (!certs[c].x509 || X509_cmp(certs[c].x509, cert) != 0)
            continue;
        PKCS11_KEY *chave = PKCS11_find_key(&certs[c]);
        TChavePropria pkey(chave ? PKCS11_get_private_key(chave) : nullptr);
        ERR_clear_error();
        return pkey;
    }
    return nullptr;
}

bool TModuloPKCS11::fPinEntregue(const QString &serie)
{
    std::lock_guard<std::mutex> g(travaPins);
    return seriesComPin().contains(serie);
}

void TModuloPKCS11::pRegistrarPin(const QString &serie)
{
    std::lock_guard<std::mutex> g(travaPins);
    seriesComPin().insert(serie);
}

// True only when the serial was registered.
bool TModuloPKCS11::fRemoverPin(const QString &serie)
{
    std::lock_guard<std::mutex> g(travaPins);
    return seriesComPin().remove(serie);
}
