/*
 * Serves the local Reinf service's three REST calls under one mutex shared with the state's owner.
 * fReceberLote checks a batch whole and keeps it in memory under a new protocol. fConsultarLote
 * answers "in processing" until the configured time has passed, then pProcessar runs each event
 * through ProcessadorReinf on a copy of the state and keeps the answer for later queries.
 * fConsultarRecibo reads receipts from the shared state, and the failures chosen in the options
 * are injected at fixed points of each call through fFalhar.
 */
#include "ApiRestReinf.h"

#include "CatalogoSchemas.h"
#include "OcorrenciasServico.h"
#include "ProcessadorReinf.h"
#include "XmlSeguro.h"

#include <algorithm>
#include <regex>

namespace ServicoReinf {

namespace {

// Upper limit of events in one batch; both zero events and more than this are refused with 422.
constexpr int MaximoEventos = 50;

TOcorrencia fErro(const TCodigoOcorrencia &c, const std::string &local, const std::string &complemento = {})
{
    // Every occurrence built here has type 2, and the complement is appended to the catalogue's
    // description with no separator.
    return {2, local, c.codigo, std::string(c.descricao) + complemento};
}

ApiRestReinf::TResposta fResposta(int status, const TDadosRetornoAssincrono &d, int retryAfter = -1)
{
    return {status, fTextoRetornoAssincrono(d), retryAfter};
}

// A refusal carries exactly one occurrence and no Retry-After header.
ApiRestReinf::TResposta fRecusa(int status, int cdResposta, const std::string &descricao, TOcorrencia ocorrencia)
{
    TDadosRetornoAssincrono d;
    d.cdResposta = cdResposta;
    d.descResposta = descricao;
    d.ocorrencias.push_back(std::move(ocorrencia));
    return fResposta(status, d);
}

} // namespace

std::string fTipoMidia(const std::string &cabecalho)
{
    std::string tipo = cabecalho.substr(0, cabecalho.find(';'));
    tipo.erase(std::remove_if(tipo.begin(), tipo.end(), [](unsigned char c) { return c == ' ' || c == '\t'; }), tipo.end());
    std::transform(tipo.begin(), tipo.end(), tipo.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tipo;
}

// Only references are kept to the options, schemas, processor, state and mutex, so those objects
// must outlive this one.
ApiRestReinf::ApiRestReinf(const OpcoesServico &opcoes, const CatalogoSchemas &schemas, ProcessadorReinf &processador,
                           EstadoReinf &estado, std::mutex &trava, std::function<void(const EstadoReinf &)> salvar)
    : FOpcoes(opcoes), FSchemas(schemas), FProcessador(processador), FEstado(estado), FTrava(trava), FSalvar(std::move(salvar))
{
}

bool ApiRestReinf::fFalhar(TFalha falha)
{
    // A failure not listed in the options never fires. With vezesFalha above zero it fires that
    // many times and then stops: with 2, the first two calls fail and the third passes. Zero or
    // less lets it fire on every call.
    if (!FOpcoes.falhas.count(falha))
        return false;
    int &dadas = FFalhasDadas[falha];
    if (FOpcoes.vezesFalha > 0 && dadas >= FOpcoes.vezesFalha)
        return false;
    ++dadas;
    return true;
}

ApiRestReinf::TResposta ApiRestReinf::fReceberLote(const std::string &tipoConteudo, const std::string &corpo)
{
    // Held for the whole call, so reception, the sequence number and the batch map never
    // interleave with a query.
    std::lock_guard trava(FTrava);
    if (fFalhar(TFalha::Http500))
        return fRecusa(500, 99, "Erro interno na EFD-Reinf. Identificador do erro: 0f1e2d3c.", {2, {}, "99", "Erro interno."});
    if (fFalhar(TFalha::Http423)) {
        TDadosRetornoAssincrono d;
        d.cdResposta = 99;
        d.descResposta = "Excesso de conexões em sequência. Aguarde um tempo e tente novamente.";
        return fResposta(423, d, FOpcoes.retryAfterSegundos);
    }
    // The content type is checked before the body is parsed, so a wrong type gets 415 even when
    // the body is valid XML.
    if (fTipoMidia(tipoConteudo) != "application/xml")
        return fRecusa(415, 7, "Media type não aceito.", fErro(Ocorrencia::LoteNaoXml, "/", fTipoMidia(tipoConteudo)));
    std::string erro;
    TDocXml doc = fLerXml(corpo, erro);
    if (!doc)
        return fRecusa(415, 7, "O conteúdo enviado não é um XML.", fErro(Ocorrencia::LoteNaoXml, "/", erro));
    if (fFalhar(TFalha::Http422))
        return fRecusa(422, 7, "Lote não recebido: possui ocorrências a serem corrigidas.",
                       fErro(Ocorrencia::LoteSchema, "/Reinf/envioLoteEventos", "recusa de teste do serviço local"));
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    if (fNamespace(raiz) != NsLoteAssincrono)
        return fRecusa(422, 7, "Lote não recebido: possui ocorrências a serem corrigidas.",
                       fErro(Ocorrencia::LoteVersao, "/Reinf", fNamespace(raiz).empty() ? "(sem namespace)" : fNamespace(raiz)));
    if (!FSchemas.fValidar(raiz, erro))
        return fRecusa(422, 7, "Lote não recebido: possui ocorrências a serem corrigidas.",
                       fErro(Ocorrencia::LoteSchema, "/Reinf/envioLoteEventos", erro));
    const xmlNode *envio = fFilho(raiz, "envioLoteEventos");
    const xmlNode *contribuinte = fFilho(envio, "ideContribuinte");
    TDadosRetornoAssincrono d;
    d.tpInsc = fTextoDe(contribuinte, "tpInsc");
    d.nrInsc = fTextoDe(contribuinte, "nrInsc");
    const std::vector<xmlNode *> eventos = fElementosFilhos(fFilho(envio, "eventos"));
    if (eventos.empty() || eventos.size() > MaximoEventos)
        return fRecusa(422, 7, "Lote não recebido: possui ocorrências a serem corrigidas.",
                       fErro(eventos.empty() ? Ocorrencia::LoteVazio : Ocorrencia::LoteMaisDe50, "/Reinf/envioLoteEventos/eventos"));
    std::string tpAmb;
    for (const xmlNode *evento : eventos) {
        const std::vector<xmlNode *> dentro = fElementosFilhos(fFilho(evento, "Reinf"));
        const xmlNode *elemento = dentro.empty() ? nullptr : dentro.front();
        const xmlNode *ideContri = fFilho(elemento, "ideContri");
        // Only the contributor's own events: each event's root (8 digits) is the batch's.
        if (elemento && (fTextoDe(ideContri, "tpInsc") != d.tpInsc || fTextoDe(ideContri, "nrInsc") != d.nrInsc))
            return fRecusa(422, 7, "Lote não recebido: possui ocorrências a serem corrigidas.",
                           fErro(Ocorrencia::LoteContribuinteDiferente, "/Reinf/envioLoteEventos/eventos/evento[@Id='"
                                                                            + fCortarUtf8(fAtributo(evento, "Id"), 40) + "']"));
        // The environment that names the protocol comes from the first event that yields a
        // non-empty tpAmb.
        if (tpAmb.empty())
            tpAmb = fTextoDe(fFilho(elemento, "ideEvento"), "tpAmb");
    }

    TLote lote;
    lote.corpo = corpo;
    lote.recebido = std::chrono::steady_clock::now();
    const std::string agora = FProcessador.fAgora();
    // fProximo changes the state, which is why the state is written below before the answer goes
    // out.
    std::string sequencia = std::to_string(FEstado.fProximo());
    // tpAmb 1 gives the prefix 1 and anything else 2, followed by the year and month digits of the
    // clock text. So a clock reading starting YYYY-MM with sequence 17 gives "2.YYYYMM.17", which
    // fits the format fConsultarLote accepts.
    d.protocolo = std::string(tpAmb == "1" ? "1" : "2") + "." + agora.substr(0, 4) + agora.substr(5, 2) + "." + sequencia;
    d.dhRecepcao = agora;
    d.cdResposta = 1;
    d.descResposta = "Lote recebido com sucesso.";
    lote.retorno = d;
    FLotes[d.protocolo] = lote;
    FSalvar(FEstado);
    // This injected failure comes after the batch is stored and the state saved, so the batch
    // exists on the service although the client never saw its protocol.
    if (fFalhar(TFalha::Http504))
        return {504, "<html><body><h1>504 Gateway Time-out</h1></body></html>"};
    return fResposta(201, d);
}

void ApiRestReinf::pProcessar(TLote &lote)
{
    std::string erro;
    TDocXml doc = fLerXml(lote.corpo, erro);
    const std::vector<xmlNode *> eventos =
        fElementosFilhos(fFilho(fFilho(xmlDocGetRootElement(doc.get()), "envioLoteEventos"), "eventos"));
    // The events work on a copy: the state changes only when the whole batch is answered
    // and, with a state file, written.
    EstadoReinf copia = FEstado;
    TDadosRetornoAssincrono &d = lote.retorno;
    bool algumRecusado = false;
    for (xmlNode *evento : eventos) {
        ProcessadorReinf::TContextoAssincrono contexto{d.protocolo, d.dhRecepcao};
        TEventoAssincrono r;
        r.id = fAtributo(evento, "Id");
        r.retorno = FProcessador.fProcessarEventoAssincrono(evento, copia, contexto);
        r.duplicado = contexto.duplicado;
        // An event counts as refused when its answer lacks a cdRetorno of 0; one such event makes
        // the batch's code 3 instead of 2.
        algumRecusado = algumRecusado || r.retorno.find("<cdRetorno>0</cdRetorno>") == std::string::npos;
        d.eventos.push_back(std::move(r));
    }
    // The copy is written first, and only then replaces the shared state.
    FSalvar(copia);
    FEstado = std::move(copia);
    d.processado = true;
    d.cdResposta = algumRecusado ? 3 : 2;
    d.descResposta = algumRecusado ? "O lote foi processado. Possui um ou mais eventos com ocorrências."
                                   : "O lote foi processado. Todos os eventos foram processados com sucesso.";
    // The body is no longer needed once the answers are kept, and processado stops the batch from
    // being processed again.
    lote.corpo.clear();
}

ApiRestReinf::TResposta ApiRestReinf::fConsultarLote(const std::string &protocolo)
{
    std::lock_guard trava(FTrava);
    if (fFalhar(TFalha::Http500))
        return fRecusa(500, 99, "Erro interno na EFD-Reinf. Identificador do erro: 0f1e2d3c.", {2, {}, "99", "Erro interno."});
    if (fFalhar(TFalha::Http429)) {
        TDadosRetornoAssincrono d;
        d.cdResposta = 99;
        d.descResposta = "Excesso de consultas em sequência.";
        return fResposta(429, d, FOpcoes.retryAfterSegundos);
    }
    // An environment digit from 1 to 4, six digits, then a sequence of 1 to 19 digits. The check
    // comes before the lookup, so a malformed protocol gets 422 and an unknown well-formed one
    // gets 404.
    static const std::regex formato("[1-4]\\.[0-9]{6}\\.[0-9]{1,19}");
    if (!std::regex_match(protocolo, formato))
        return fRecusa(422, 8, "A consulta possui ocorrências.",
                       fErro(Ocorrencia::ProtocoloMalFormado, "/consulta/lotes", fCortarUtf8(protocolo, 60)));
    const auto it = FLotes.find(protocolo);
    if (it == FLotes.end())
        return fRecusa(404, 9, "Lote não encontrado.", fErro(Ocorrencia::LoteInexistente, "/consulta/lotes", protocolo));
    TLote &lote = it->second;
    if (!lote.retorno.processado) {
        const auto passou = std::chrono::steady_clock::now() - lote.recebido;
        // Until processamentoMs have passed, the reception answer is returned with its code 1 and
        // a new description. The first query after that processes the batch inside this call.
        if (passou < std::chrono::milliseconds(FOpcoes.processamentoMs)) {
            TDadosRetornoAssincrono d = lote.retorno;
            d.descResposta = "O lote está em processamento.";
            return fResposta(200, d);
        }
        pProcessar(lote);
    }
    // Only a copy loses its last event; the stored answer stays whole, so a later query without
    // the failure gets every event.
    if (!lote.retorno.eventos.empty() && fFalhar(TFalha::EventoAusente)) {
        TDadosRetornoAssincrono incompleto = lote.retorno;
        incompleto.eventos.pop_back();
        return fResposta(200, incompleto);
    }
    return fResposta(200, lote.retorno);
}

ApiRestReinf::TResposta ApiRestReinf::fConsultarRecibo(const std::string &chave)
{
    static const std::regex formato("R[0-9]{4}(/[0-9A-Za-z-]{1,14}){2,6}");
    std::lock_guard trava(FTrava);
    // The faults a client of the receipt query must cope with, however good its key.
    if (fFalhar(TFalha::Http500))
        return {500, fTextoRecibosErro(fErro(Ocorrencia::ErroInterno, "/consulta/reciboevento", "0f1e2d3c"))};
    if (fFalhar(TFalha::Http429))
        return {429, fTextoRecibosErro(fErro(Ocorrencia::ExcessoConsultas, "/consulta/reciboevento")),
                FOpcoes.retryAfterSegundos};
    if (fFalhar(TFalha::Http422) || !std::regex_match(chave, formato))
        return {422, fTextoRecibosErro(fErro(Ocorrencia::ChaveInvalida, "/consulta/reciboevento", fCortarUtf8(chave, 100)))};
    std::vector<TReciboConsultado> achados;
    for (const TRecibo &r : FEstado.recibos) {
        if (r.chave != chave)
            continue;
        std::string quando;
        // Keeps only the digits of the reception time and pads or cuts them to 14: 12 digits get
        // two zeros added, and 17 are cut to their first 14.
        for (char c : r.dhRecepcao)
            if (c >= '0' && c <= '9')
                quando += c;
        quando.resize(14, '0');
        // Excluded is tested before substituted: status 3, then 2, otherwise 1.
        achados.push_back({r.idEvento, quando, r.nrRecibo, r.excluido ? "3" : r.substituido ? "2" : "1"});
    }
    std::string corpo = fTextoRecibosChave(achados);
    // A cut answer under 200, found or not: what a client must not take for a receipt.
    if (fFalhar(TFalha::CorpoMalformado)) {
        // Half the body, with the byte count rounded down, always under status 200.
        corpo.resize(corpo.size() / 2);
        return {200, corpo};
    }
    // A key with no receipt gives 404, still with the list body.
    return {achados.empty() ? 404 : 200, corpo};
}

} // namespace ServicoReinf
