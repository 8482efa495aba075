#pragma once

#include "DocumentosRetorno.h"

#include <string>
#include <vector>

namespace ServicoReinf {

// The answers of layout 2.1.2 and of the asynchronous batch, written as text (the event
// answers not yet signed): R-9001 per event, R-9011 for a closing, the batch answer and
// the answer of the receipt query.

inline constexpr const char *Versao2 = "2_01_02";
inline constexpr const char *NsLoteAssincrono =
    "http://www.reinf.esocial.gov.br/schemas/envioLoteEventosAssincrono/v1_00_00";
inline constexpr const char *NsRetornoLoteAssincrono =
    "http://www.reinf.esocial.gov.br/schemas/retornoLoteEventosAssincrono/v1_00_00";
inline constexpr const char *NsRetornoRecibos =
    "http://www.reinf.esocial.gov.br/schemas/retornoRecibosChaveEvento/v1_05_01";

// R-9001 (evtTotal v2_01_02). `dhRecepcao` of the batch.
std::string fTextoR9001(const TDadosR5001 &d, const std::string &dhRecepcao);
// R-9011 (evtTotalContrib v2_01_02), the totals of the closed period summed.
std::string fTextoR9011(const TDadosR5011 &d, const std::string &dhRecepcao, const std::string &identEscritDCTF);

// R-9005 (evtRet v2_01_02): the answer to R-4010, R-4020, R-4040 and R-4080, with the
// event's taxes withheld per revenue code and nature.
std::string fTextoR9005(const TDadosR5001 &d, const std::string &dhRecepcao);
// R-9015 (evtRetCons v2_01_02): the answer to R-4099; for a closing (`fechRet` "0") the
// period's withholdings per code and nature, and per code as sent on to the DCTFWeb.
std::string fTextoR9015(const TDadosR5011 &d, const std::string &dhRecepcao, const std::string &identEscritDCTF,
                        const std::string &fechRet);

struct TEventoAssincrono
{
    std::string id;
    bool duplicado = false;
    std::string retorno;  // the signed answer document
};

struct TDadosRetornoAssincrono
{
    std::string tpInsc = "1";
    std::string nrInsc = "00000000";
    int cdResposta = 1;
    std::string descResposta;
    std::vector<TOcorrencia> ocorrencias;
    std::string dhRecepcao;   // empty: no reception data (a refused batch)
    std::string protocolo;
    bool processado = false;  // processing data and the events' answers
    std::vector<TEventoAssincrono> eventos;
};

std::string fTextoRetornoAssincrono(const TDadosRetornoAssincrono &d);

struct TReciboConsultado
{
    std::string id;
    std::string dtHoraRecebimento;  // AAAAMMDDHHMMSS
    std::string nrRecibo;
    std::string situacao;           // 1 active, 2 rectified, 3 excluded
};

// cdRetorno 1 with the events, 0 without any.
std::string fTextoRecibosChave(const std::vector<TReciboConsultado> &recibos);
// cdRetorno 3 with one occurrence.
std::string fTextoRecibosErro(const TOcorrencia &ocorrencia);

} // namespace ServicoReinf
