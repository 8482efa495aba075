/*
 * Keeps each TLS connection's deadline in a map shared, under one mutex, by OpenSSL callbacks, the
 * workers and a watcher thread. fAnexar stores the watcher on the context and hooks the info
 * callback, which registers a connection when its handshake starts; the SSL ex_data free function
 * removes it. Workers call fSemPrazo and fNovoPrazo around each request. The thread wakes at the
 * nearest deadline and shuts down the sockets that are late.
 */
#include "VigiaConexoes.h"

#include <openssl/ssl.h>

#include <sys/socket.h>

namespace ServicoReinf {

namespace {

// The watchers' places in OpenSSL's per-object data: one on each SSL (the watcher of its
// connection, removed when the SSL is freed) and one on the context.
int fIndiceSsl(CRYPTO_EX_free *liberar)
{
    // The static is set on the first call, so the free function passed then is the one OpenSSL
    // keeps for every SSL.
    static const int indice = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, liberar);
    return indice;
}

int fIndiceContexto()
{
    static const int indice = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return indice;
}

} // namespace

// FLinha is the last member, so the thread starts only after the mutex, the map and the flags
// exist.
VigiaConexoes::VigiaConexoes(std::chrono::milliseconds prazo) : FPrazo(prazo), FLinha([this] { fVigiar(); }) {}

VigiaConexoes::~VigiaConexoes()
{
    {
        std::lock_guard trava(FTrava);
        FFim = true;
    }
    FAviso.notify_all();
    FLinha.join();
}

void VigiaConexoes::fAnexar(ssl_ctx_st &ctx)
{
    SSL_CTX_set_ex_data(&ctx, fIndiceContexto(), this);
    SSL_CTX_set_info_callback(&ctx, &VigiaConexoes::fInformar);
}

void VigiaConexoes::fInformar(const ssl_st *ssl, int onde, int)
{
    if (!(onde & SSL_CB_HANDSHAKE_START))
        return;
    auto *vigia = static_cast<VigiaConexoes *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), fIndiceContexto()));
    // The free function below is registered with the index before anything is stored.
    const int indice = fIndiceSsl(&VigiaConexoes::fLiberar);
    // The callback can fire more than once for one SSL. The stored pointer marks an SSL already
    // registered, so its deadline is set only once.
    if (!vigia || SSL_get_ex_data(ssl, indice))
        return;
    SSL *proprio = const_cast<SSL *>(ssl);
    SSL_set_ex_data(proprio, indice, vigia);
    vigia->fRegistrar(ssl, SSL_get_fd(ssl));
}

void VigiaConexoes::fLiberar(void *pai, void *dado, CRYPTO_EX_DATA *, int, long, void *)
{
    if (dado)
        static_cast<VigiaConexoes *>(dado)->fRemover(static_cast<const ssl_st *>(pai));
}

// Uses shutdown rather than close: the worker still owns the descriptor, its blocked read or write
// returns, and the number cannot be reused while the entry lives.
void VigiaConexoes::fCortar(TConexao &c)
{
    if (c.cortada || c.socket < 0)
        return;
    ::shutdown(c.socket, SHUT_RDWR);
    c.cortada = true;
}

void VigiaConexoes::fRegistrar(const ssl_st *ssl, int socket)
{
    std::lock_guard trava(FTrava);
    TConexao &c = FConexoes[ssl];
    c.socket = socket;
    c.limite = std::chrono::steady_clock::now() + FPrazo;
    // A connection whose handshake begins after fEncerrarTodas is cut as soon as it registers.
    if (FEncerrando)
        fCortar(c);
    FAviso.notify_all();
}

void VigiaConexoes::fRemover(const ssl_st *ssl)
{
    std::lock_guard trava(FTrava);
    FConexoes.erase(ssl);
}

void VigiaConexoes::fSemPrazo(const ssl_st *ssl)
{
    std::lock_guard trava(FTrava);
    const auto it = FConexoes.find(ssl);
    if (it != FConexoes.end())
        it->second.limite = std::chrono::steady_clock::time_point::max();
}

void VigiaConexoes::fNovoPrazo(const ssl_st *ssl)
{
    std::lock_guard trava(FTrava);
    const auto it = FConexoes.find(ssl);
    if (it != FConexoes.end())
        it->second.limite = std::chrono::steady_clock::now() + FPrazo;
    FAviso.notify_all();
}

void VigiaConexoes::fEncerrarTodas()
{
    std::lock_guard trava(FTrava);
    FEncerrando = true;
    for (auto &[ssl, c] : FConexoes)
        fCortar(c);
}

void VigiaConexoes::fVigiar()
{
    std::unique_lock trava(FTrava);
    while (!FFim) {
        auto proximo = std::chrono::steady_clock::time_point::max();
        const auto agora = std::chrono::steady_clock::now();
        for (auto &[ssl, c] : FConexoes) {
            // Cut connections no longer count toward the next wake-up. A registration or a new
            // deadline notifies the thread and ends the wait early.
            if (c.limite <= agora)
                fCortar(c);
            else if (!c.cortada && c.limite < proximo)
                proximo = c.limite;
        }
        // With no pending deadline it sleeps until notified, including by the destructor.
        if (proximo == std::chrono::steady_clock::time_point::max())
            FAviso.wait(trava);
        else
            FAviso.wait_until(trava, proximo);
    }
}

} // namespace ServicoReinf
