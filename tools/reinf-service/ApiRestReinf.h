#pragma once

#include "EstadoReinf.h"
#include "OpcoesServico.h"
#include "RetornosAssincronos.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace ServicoReinf {

class CatalogoSchemas;
class ProcessadorReinf;

// The media type of a Content-Type header without its parameters, in lower case:
// "Application/XML; charset=utf-8" → "application/xml".
std::string fTipoMidia(const std::string &cabecalho);

// The REST API of the asynchronous batch (layout 2.1.2), the same for both environments:
//   POST /recepcao/lotes                     the batch: 201 with a protocol, 415, 422
//   GET  /consulta/lotes/{protocolo}         1 while processing, then 2 or 3 with the
//                                            signed answer of every event; 404 (9), 422 (8)
//   GET  /consulta/reciboevento/{chave}      the receipts of the events of a key
// A batch is checked whole when it arrives (content type, XML, schema, contributor) and
// its events one by one when its processing time is over, on the first query after it.
class ApiRestReinf
{
public:
    struct TResposta
    {
        int status = 200;
        std::string corpo;
        int retryAfter = -1;  // seconds; -1: no header
    };

    // `trava` guards `estado` and the batches; `salvar` writes the state after a change.
    ApiRestReinf(const OpcoesServico &opcoes, const CatalogoSchemas &schemas, ProcessadorReinf &processador,
                 EstadoReinf &estado, std::mutex &trava, std::function<void(const EstadoReinf &)> salvar);

    TResposta fReceberLote(const std::string &tipoConteudo, const std::string &corpo);
    TResposta fConsultarLote(const std::string &protocolo);
    TResposta fConsultarRecibo(const std::string &chave);

private:
    struct TLote
    {
        std::string corpo;
        TDadosRetornoAssincrono retorno;
        std::chrono::steady_clock::time_point recebido;
    };

    // Whether a fault of the options hits this call (counted against --vezes-falha).
    bool fFalhar(TFalha falha);
    void pProcessar(TLote &lote);

    const OpcoesServico &FOpcoes;
    const CatalogoSchemas &FSchemas;
    ProcessadorReinf &FProcessador;
    EstadoReinf &FEstado;
    std::mutex &FTrava;
    std::function<void(const EstadoReinf &)> FSalvar;
    std::map<std::string, TLote> FLotes;
    std::map<TFalha, int> FFalhasDadas;
};

} // namespace ServicoReinf
