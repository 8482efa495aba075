#pragma once

#include "DocumentosRetorno.h"
#include "EstadoReinf.h"

#include <libxml/tree.h>

#include <functional>
#include <string>
#include <vector>

namespace ServicoReinf {

class AssinadorXml;
class CatalogoSchemas;
class VerificadorAssinatura;

// What the tax authority does with a batch and with a query of consolidated totals:
// checks, the rules of the layout over the remembered state, and the signed return.
// Not thread-safe: the service calls it under one lock.
class ProcessadorReinf
{
public:
    using TRelogio = std::function<std::string()>;  // now as "2018-06-10T10:20:30"

    ProcessadorReinf(const CatalogoSchemas &schemas, const VerificadorAssinatura &verificador,
                     const AssinadorXml &assinador, TRelogio relogio = {});
    // Whether the layout's field rules are applied (on by default).
    void pDefinirRegrasLeiaute(bool aplicar) { FRegrasLeiaute = aplicar; }

    // The batch element (root of namespace envioLoteEventos) → the signed batch return.
    // `versaoPadrao` answers a batch whose own version is unknown. Changes `estado`
    // only through the events accepted.
    std::string fProcessarLote(xmlNode *lote, const std::string &idTransmissor, const std::string &versaoPadrao,
                               EstadoReinf &estado);

    // The query by closing protocol → the signed R-5011 text.
    std::string fConsultar(const std::string &tipoInscricao, const std::string &numeroInscricao,
                           const std::string &protocolo, const std::string &versaoPadrao, const EstadoReinf &estado);

    // Signs a return document given as text; throws std::runtime_error on failure.
    std::string fAssinar(const std::string &texto) const;

    // One event of an asynchronous batch (layout 2.1.2; `evento` is the batch's evento
    // element) → its signed R-9001, or R-9011 for a closing. An event accepted before is
    // refused with MS0022 and its original receipt, and `duplicado` is set.
    struct TContextoAssincrono
    {
        std::string protocolo;
        std::string dhRecepcao;
        bool duplicado = false;
    };
    std::string fProcessarEventoAssincrono(xmlNode *evento, EstadoReinf &estado, TContextoAssincrono &contexto);

    // The event's key in the receipt query ("R2010/1/11222333/2018-05/1/…/…"); empty for
    // kinds the query does not answer.
    // The withholdings family (R-4010 to R-4099), closed apart from R-2099.
    static bool fSerieRetencoes(const std::string &tpEv)
    {
        return tpEv == "R-4010" || tpEv == "R-4020" || tpEv == "R-4040" || tpEv == "R-4080" || tpEv == "R-4099";
    }
    static std::string fChaveRecibo(const xmlNode *elemento, const std::string &tpEv, const std::string &tpInsc,
                                    const std::string &nrInsc, const std::string &perApur);
    std::string fAgora() const;
    std::string fNovoId(EstadoReinf &estado) const;

private:
    struct TEvento
    {
        xmlNode *elemento = nullptr;  // evtServTom… inside its own document
        std::string versao;
        std::string tpEv;
        std::string id;
        std::string tpInsc;
        std::string nrInsc;
        std::string perApur;
        std::string tpAmb;
        std::string hash;
    };
    struct TDecisao
    {
        std::vector<TOcorrencia> ocorrencias;
        bool emProcessamento = false;  // a closing: its totals come from the query service
    };

    std::string fProcessarEvento(xmlNode *evento, const std::string &versaoLote, EstadoReinf &estado,
                                 TContextoAssincrono *assincrono = nullptr);
    std::string fRecusarEvento(const TEvento &ev, const std::string &idLote, std::vector<TOcorrencia> ocorrencias,
                               EstadoReinf &estado, const TContextoAssincrono *assincrono = nullptr,
                               const std::string &reciboOriginal = {});
    TDecisao fAplicarRegras(const TEvento &ev, EstadoReinf &estado);
    TDecisao fContribuinte(const TEvento &ev, EstadoReinf &estado);
    TDecisao fPeriodico(const TEvento &ev, EstadoReinf &estado, bool exigeAberto);
    // R-4099: closing (fechRet 0) of an open period that has withholdings, or reopening
    // (fechRet 1) of a closed one.
    TDecisao fFechamentoRetencoes(const TEvento &ev, EstadoReinf &estado);
    TDecisao fRetificar(const TEvento &ev, EstadoReinf &estado);
    TDecisao fExcluir(const TEvento &ev, EstadoReinf &estado);
    TDecisao fReabrir(const TEvento &ev, EstadoReinf &estado);
    void fFechar(const TEvento &ev, EstadoReinf &estado, const TRecibo &recibo, const std::string &protocolo,
                 const TContextoAssincrono *assincrono);
    // The accepted R-4099: a closing is remembered with its R-9015 (the period's totals per
    // code and nature); a reopening only answers. Returns the signed R-9015.
    std::string fFecharRetencoes(const TEvento &ev, EstadoReinf &estado, const TRecibo &recibo,
                                 const TContextoAssincrono &assincrono);

    std::string fProtocolo(const TEvento &ev, EstadoReinf &estado) const;
    std::string fRecibo(const TEvento &ev, EstadoReinf &estado) const;

    const CatalogoSchemas &FSchemas;
    const VerificadorAssinatura &FVerificador;
    const AssinadorXml &FAssinador;
    TRelogio FRelogio;
    bool FRegrasLeiaute = true;
};

} // namespace ServicoReinf
