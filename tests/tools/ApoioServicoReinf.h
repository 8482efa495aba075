#pragma once

// What the tests of the local Reinf service need around it: signed events of the
// layout, the two SOAP requests as the client writes them, a libcurl client with a
// certificate, and readers of the answers (XPath, the official schemas, signatures).
#include "tools/reinf-service/OpcoesServico.h"

#include <libxml/tree.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ApoioServico {

inline constexpr const char *AcaoLote = "http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos";
inline constexpr const char *AcaoConsulta = "http://sped.fazenda.gov.br/ConsultasReinf/ConsultaInformacoesConsolidadas";

// The service's options over the test certificates and the project's schemas.
ServicoReinf::OpcoesServico fOpcoes(const std::string &arquivoEstado = {});

struct TCliente
{
    std::string certificado;  // empty: no client certificate
    std::string chave;
    long versaoTls = 0;  // CURLOPT_SSLVERSION; 0 is libcurl's default
    long tempoMs = 60000;
    std::vector<std::string> cabecalhos;  // extra request headers ("Nome: valor")
};
TCliente fClienteA1();

struct TResposta
{
    int codigoCurl = 0;  // CURLE_OK is 0
    long status = 0;     // HTTP status; 0 when none came
    std::string corpo;
    std::string erro;
};
TResposta fPostar(const std::string &url, const std::string &acao, const std::string &corpo,
                  const TCliente &cliente = fClienteA1(), const std::string &tipo = "text/xml; charset=utf-8",
                  bool get = false);

// A GET (the REST queries of the asynchronous batch).
TResposta fObter(const std::string &url, const TCliente &cliente = fClienteA1());

// Events of one contributor (the A1 test certificate's CNPJ root), signed with the A1
// key the way the client signs them.
class FabricaEventos
{
public:
    explicit FabricaEventos(std::string versao = "1_03_02", std::string nrInsc = "11222333");

    std::string fR1000(const std::string &iniValid = "2018-01");
    std::string fR2010(const std::string &perApur, const std::string &cnpjPrestador, const std::string &base,
                       const std::string &retPrinc, const std::string &retAdic = "0,00",
                       const std::string &nRetPrinc = "0,00", const std::string &nrRecibo = {});
    std::string fR2020(const std::string &perApur, const std::string &nrInscTomador, const std::string &base,
                       const std::string &retPrinc);
    std::string fR2060(const std::string &perApur, const std::string &apurado, const std::string &suspenso);
    std::string fR2098(const std::string &perApur);
    std::string fR2099(const std::string &perApur);
    std::string fR9000(const std::string &tpEvento, const std::string &nrRecibo, const std::string &perApur);

    // The unsigned text of an event (the last one made by the functions above).
    const std::string &Texto() const { return FTexto; }
    const std::string &UltimoId() const { return FUltimoId; }
    // Signs a text with the A1 key (or the expired A1 when `vencido`).
    std::string fAssinar(const std::string &xml, bool vencido = false) const;

    std::string versao;
    std::string nrInsc;

private:
    std::string fMontar(const std::string &corpo);
    std::string FTexto;
    std::string FUltimoId;
    int FSequencia = 0;
};

// The batch request: the batch document exactly as the client builds it, inside the
// envelope the client sends.
std::string fLote(const std::string &versao, const std::vector<std::string> &eventos);
std::string fEnvelopeLote(const std::string &lote);
std::string fEnvelopeConsulta(const std::string &tipo, const std::string &numero, const std::string &protocolo);

// The document inside the Result element of an answer, read with libxml2.
class Retorno
{
public:
    Retorno(const std::string &resposta, const std::string &operacao);
    ~Retorno();
    bool fLido() const { return FDoc != nullptr; }
    std::vector<std::string> fValores(const std::string &xpath) const;  // text of each node
    std::string fValor(const std::string &xpath) const;                 // first, or empty
    // The document as text, and each R-5001 of a batch return as a document of its own.
    std::string fTexto() const;
    std::vector<std::string> fRecibos() const;

private:
    xmlDoc *FDoc = nullptr;
};

// Empty when the text is valid against the schema file (name inside the project's
// schema folder); otherwise the validator's messages.
std::string fErrosSchema(const std::string &xml, const std::string &arquivoXsd);
// Empty when the document's signature verifies and chains to the test CA.
std::string fErrosAssinatura(const std::string &xml);

} // namespace ApoioServico
