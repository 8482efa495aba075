/*
 * Reads and writes the SOAP 1.1 layer around the service's operations. Incoming envelopes are
 * checked strictly before the single operation element is handed back, and answers and faults are
 * built as text around an already-written return document.
 */
#include "EnvelopeSoap.h"

#include "XmlSeguro.h"

namespace ServicoReinf {

xmlNode *fOperacaoSoap(xmlDoc *envelope, const char *operacao, std::string &erro)
{
    xmlNode *raiz = xmlDocGetRootElement(envelope);
    if (fNomeLocal(raiz) != "Envelope" || fNamespace(raiz) != NsSoap) {
        erro = "a mensagem não é um envelope SOAP 1.1";
        return nullptr;
    }
    // Any child of the envelope other than SOAP Header or Body is rejected, including a Body from
    // another namespace.
    for (xmlNode *n : fElementosFilhos(raiz)) {
        if (fNamespace(n) != NsSoap || (fNomeLocal(n) != "Header" && fNomeLocal(n) != "Body")) {
            erro = "elemento inesperado no envelope: " + fNomeLocal(n);
            return nullptr;
        }
    }
    xmlNode *corpo = fFilho(raiz, "Body", NsSoap);
    const std::vector<xmlNode *> itens = fElementosFilhos(corpo);
    // A Body holding zero elements, or two or more, is refused the same way as a missing Body.
    if (!corpo || itens.size() != 1) {
        erro = "o corpo do envelope deve conter uma única operação";
        return nullptr;
    }
    if (fNomeLocal(itens.front()) != operacao || fNamespace(itens.front()) != NsServicoReinf) {
        erro = "operação não reconhecida: " + fNomeLocal(itens.front());
        return nullptr;
    }
    return itens.front();
}

std::string fEnvelopeResposta(const std::string &operacao, const std::string &retorno, const std::string &prefixo)
{
    // For example, prefix "r" gives `<r:ReceberLoteEventosResponse
    // xmlns:r="…"><r:ReceberLoteEventosResult>`, while an empty prefix declares the namespace as
    // the default. `retorno` is inserted unescaped.
    const std::string p = prefixo.empty() ? std::string() : prefixo + ":";
    const std::string declaracao = prefixo.empty() ? " xmlns=\"" : " xmlns:" + prefixo + "=\"";
    return std::string("<s:Envelope xmlns:s=\"") + NsSoap + "\"><s:Body><" + p + operacao + "Response" + declaracao
           + NsServicoReinf + "\"><" + p + operacao + "Result>" + retorno + "</" + p + operacao + "Result></" + p
           + operacao + "Response></s:Body></s:Envelope>";
}

std::string fFalhaSoap(const std::string &codigo, const std::string &texto)
{
    return std::string("<s:Envelope xmlns:s=\"") + NsSoap + "\"><s:Body><s:Fault><faultcode>" + fEscapar(codigo)
           + "</faultcode><faultstring xml:lang=\"pt-BR\">" + fEscapar(texto)
           + "</faultstring></s:Fault></s:Body></s:Envelope>";
}

} // namespace ServicoReinf
