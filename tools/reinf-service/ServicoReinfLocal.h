#pragma once

#include "OpcoesServico.h"

#include <memory>
#include <string>

namespace ServicoReinf {

// The HTTPS server on 127.0.0.1 that answers as the tax authority's batch-reception and
// consolidated-totals services of layout 1.3, on both path sets of the endpoint table:
//   /RecepcaoLoteReinf.svc, /WsREINF/RecepcaoLoteReinf.svc   (ReceberLoteEventos)
//   /ConsultasReinf.svc,    /WsREINF/ConsultasReinf.svc      (ConsultaInformacoesConsolidadas)
// and the REST API of the asynchronous batch of layout 2.1.2 (ApiRestReinf.h):
//   POST /recepcao/lotes, GET /consulta/lotes/{protocolo}, GET /consulta/reciboevento/{chave}
// Every client must present a certificate issued by the CA of the options.
class ServicoReinfLocal
{
public:
    // Reads certificates, key and state. Throws std::runtime_error with the reason.
    explicit ServicoReinfLocal(OpcoesServico opcoes);
    ~ServicoReinfLocal();
    ServicoReinfLocal(const ServicoReinfLocal &) = delete;
    ServicoReinfLocal &operator=(const ServicoReinfLocal &) = delete;

    // Binds to 127.0.0.1 and starts answering on a thread of its own; returns the port.
    // Throws std::runtime_error when the port cannot be taken.
    int fIniciar();
    // Stops answering (an answer held by the delay fault is let go at once) and waits.
    void fParar();
    int Porta() const;
    // "https://127.0.0.1:PORT"
    std::string fUrlBase() const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

} // namespace ServicoReinf
