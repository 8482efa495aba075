#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

struct ssl_st;
struct ssl_ctx_st;
struct crypto_ex_data_st;

namespace ServicoReinf {

// Gives every TLS connection of the service a deadline: the handshake and the request
// must arrive within `prazo` of the first byte the server waits for, however the client
// spreads them (the per-read timeouts alone let a client that sends one byte every few
// seconds hold a worker forever). A connection past its deadline has its socket shut
// down, which ends whatever read or write its worker is in. The stop of the service
// shuts down every connection at once, so no worker outlives it.
//
// A connection is known from the first step of its handshake (an info callback on the
// context) until its SSL object is freed (an ex_data free function), which happens
// before its socket is closed: a socket number reused by a later connection is never
// shut down by mistake.
class VigiaConexoes
{
public:
    explicit VigiaConexoes(std::chrono::milliseconds prazo);
    ~VigiaConexoes();
    VigiaConexoes(const VigiaConexoes &) = delete;
    VigiaConexoes &operator=(const VigiaConexoes &) = delete;

    // Watches the connections of this context from now on.
    void fAnexar(ssl_ctx_st &ctx);
    // The request has arrived: no deadline while it is answered.
    void fSemPrazo(const ssl_st *ssl);
    // A new deadline from now (the answer is written and a next request may come).
    void fNovoPrazo(const ssl_st *ssl);
    // Shuts down every connection, now and from now on.
    void fEncerrarTodas();

private:
    struct TConexao
    {
        int socket = -1;
        std::chrono::steady_clock::time_point limite = std::chrono::steady_clock::time_point::max();
        bool cortada = false;
    };

    static void fInformar(const ssl_st *ssl, int onde, int valor);
    static void fLiberar(void *pai, void *dado, crypto_ex_data_st *exData, int indice, long argl, void *argp);
    void fRegistrar(const ssl_st *ssl, int socket);
    void fRemover(const ssl_st *ssl);
    void fVigiar();
    static void fCortar(TConexao &c);

    const std::chrono::milliseconds FPrazo;
    std::mutex FTrava;
    std::condition_variable FAviso;
    std::map<const ssl_st *, TConexao> FConexoes;
    bool FEncerrando = false;
    bool FFim = false;
    std::thread FLinha;
};

} // namespace ServicoReinf
