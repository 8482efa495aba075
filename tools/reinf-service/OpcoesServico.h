#pragma once

#include <set>
#include <string>
#include <vector>

namespace ServicoReinf {

// Faults the service can be started with, to show how a client copes with them.
enum class TFalha
{
    Http500,              // "http500": every post answered with HTTP 500 and a SOAP fault
    Atraso,               // "atraso": the answer leaves only after `atrasoMs`
    Queda,                // "queda": the connection is dropped without an answer
    CorpoMalformado,      // "corpo-malformado": HTTP 200 with a cut, unreadable envelope
    PrefixoDesconhecido,  // "prefixo-desconhecido": result element under an unknown namespace prefix
    Tls12,                // "tls12": TLS 1.2 only (older and newer versions refused)
    // The REST API of the asynchronous batch (http500 also answers its calls with 500; the
    // receipt query by key answers http500, http422, http429 and corpo-malformado too):
    Http422,              // "http422": the batch refused with 422 and an occurrence
    Http423,              // "http423": the batch reception answers 423 (too many connections)
    Http429,              // "http429": the batch query answers 429 (too many calls)
    Http504,              // "http504": the batch is received, but its post is answered 504 with a
                          // gateway's HTML page (a gateway that gave up waiting for the reception)
    EventoAusente,        // "evento-ausente": a processed batch's answer leaves out its last event
                          // (processed all the same: its receipt is kept)
};

struct OpcoesServico
{
    int porta = 0;  // 0: the system chooses; the chosen port is printed
    std::string certificado;  // the service's certificate (PEM), also the signer of its answers
    std::string chave;        // its key (PEM)
    std::string ca;           // CA that issues the clients' certificates and the events' signers
    std::string schemas;      // folder of the tax authority's schemas
    std::string estado;       // state file; empty: nothing is kept after the process ends
    std::set<TFalha> falhas;
    // The layout's field rules on the events of the kinds the client checks too; off
    // only for tests of the service's own history rules on synthetic events.
    bool regrasLeiaute = true;
    int atrasoMs = 15000;
    size_t limiteCorpo = 16 * 1024 * 1024;
    // Time a client has for its TLS handshake and its request, however it spreads them.
    int prazoPedidoMs = 10000;
    // How long a received asynchronous batch stays "processing" before its query answers.
    int processamentoMs = 2000;
    // The faults of the REST API hit only its first N calls (0: every call), so a client's
    // back-off can be seen getting through.
    int vezesFalha = 0;
    // The Retry-After (seconds) of the answers 423 and 429 of the REST API.
    int retryAfterSegundos = 1;

    // Reads the command line (without the program name). Throws std::invalid_argument
    // with the reason; the usage text is fUso().
    static OpcoesServico fLer(const std::vector<std::string> &argumentos);
    static std::string fUso();
    // "http500" → TFalha::Http500; throws std::invalid_argument for an unknown name.
    static TFalha fFalha(const std::string &nome);
};

} // namespace ServicoReinf
