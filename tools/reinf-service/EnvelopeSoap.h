#pragma once

#include <libxml/tree.h>

#include <string>

namespace ServicoReinf {

inline constexpr const char *NsSoap = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *NsServicoReinf = "http://sped.fazenda.gov.br/";
inline constexpr const char *AcaoReceberLote = "http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos";
inline constexpr const char *AcaoConsultar = "http://sped.fazenda.gov.br/ConsultasReinf/ConsultaInformacoesConsolidadas";

// The operation element inside soap:Envelope/soap:Body when it is the expected one
// ("ReceberLoteEventos" or "ConsultaInformacoesConsolidadas" of the service namespace);
// null with the reason in `erro` otherwise.
xmlNode *fOperacaoSoap(xmlDoc *envelope, const char *operacao, std::string &erro);

// The answer envelope as the tax authority's services write it: the operation's
// Response element holding its Result element, which holds the return document.
// `prefixo` non-empty writes both elements with that namespace prefix.
std::string fEnvelopeResposta(const std::string &operacao, const std::string &retorno, const std::string &prefixo = {});

// A SOAP 1.1 fault ("s:Client" or "s:Server") with its text.
std::string fFalhaSoap(const std::string &codigo, const std::string &texto);

} // namespace ServicoReinf
