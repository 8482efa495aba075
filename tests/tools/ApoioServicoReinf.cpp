/*
 * Test helpers for the local Reinf service. fOpcoes and fClienteA1 take their paths from the test
 * certificates, and fPostar sends HTTPS requests through libcurl. FabricaEventos fills {KEY}
 * placeholders in event templates and signs the result; fLote and the envelope functions wrap
 * events for sending. Retorno uses libxml2 XPath to pull the result element out of a SOAP reply.
 * The schema cache, the signers and the signature verifier live in function-local statics for the
 * whole process.
 */
#include "ApoioServicoReinf.h"

#include "support/CertificadosTeste.h"
#include "tools/reinf-service/AssinaturaXml.h"

#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace ApoioServico {

namespace {

std::string s(const QString &q) { return q.toStdString(); }

// Replaces every {chave} with its value, resuming after the inserted text so a value that contains
// its own marker is not expanded again. Keys are applied in the map's alphabetical order, so a
// value inserted for an earlier key has later keys' markers filled too.
std::string fSubstituir(std::string texto, const std::map<std::string, std::string> &valores)
{
    for (const auto &[chave, valor] : valores) {
        const std::string marca = "{" + chave + "}";
        for (size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + valor.size()))
            texto.replace(p, marca.size(), valor);
    }
    return texto;
}

// libcurl write callback; returning the full byte count keeps the transfer going.
size_t fGuardar(char *dados, size_t tamanho, size_t n, void *destino)
{
    static_cast<std::string *>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

// XML_PARSE_NONET blocks network loading, and parse messages are silenced. Returns null on
// malformed text, which callers check.
xmlDoc *fLer(const std::string &texto)
{
    return xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

std::string fSerializar(xmlDoc *doc)
{
    xmlChar *buf = nullptr;
    int tam = 0;
    xmlDocDumpMemoryEnc(doc, &buf, &tam, "UTF-8");
    std::string texto(reinterpret_cast<const char *>(buf), static_cast<size_t>(tam));
    xmlFree(buf);
    return texto;
}

// An element of a return as a document of its own, with the declarations made inside it.
std::string fCopia(xmlNode *no)
{
    xmlBufferPtr buf = xmlBufferCreate();
    // Format 0 adds no indentation, so the element's text is kept as it was.
    xmlNodeDump(buf, no->doc, no, 0, 0);
    std::string texto(reinterpret_cast<const char *>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return texto;
}

// The returned nodes point into doc and are valid only while doc lives. A null doc yields an empty
// list.
std::vector<xmlNode *> fNos(xmlDoc *doc, const std::string &xpath)
{
    std::vector<xmlNode *> nos;
    if (!doc)
        return nos;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(xpath.c_str()), ctx);
    if (r && r->nodesetval)
        for (int i = 0; i < r->nodesetval->nodeNr; ++i)
            nos.push_back(r->nodesetval->nodeTab[i]);
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    return nos;
}

// Event templates: fMontar fills {V}, {ID} and {CONTRI}; each fR method fills the rest of its
// template's placeholders first.
const char *R1000 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtInfoContribuinte/v{V}\"><evtInfoContri id=\"{ID}\">"
    "<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>2.650</verProc></ideEvento>{CONTRI}<infoContri><inclusao>"
    "<idePeriodo><iniValid>{INI}</iniValid></idePeriodo><infoCadastro><classTrib>99</classTrib><indEscrituracao>1</indEscrituracao>"
    "<indDesoneracao>0</indDesoneracao><indAcordoIsenMulta>0</indAcordoIsenMulta><indSitPJ>0</indSitPJ><contato>"
    "<nmCtt>FULANO DE TAL</nmCtt><cpfCtt>52998224725</cpfCtt><foneFixo>1133334444</foneFixo></contato></infoCadastro>"
    "</inclusao></infoContri></evtInfoContri></Reinf>";

// {BASE} appears five times and every occurrence gets the same value.
const char *R2010 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTomadorServicos/v{V}\"><evtServTom id=\"{ID}\">{IDEEVENTO}{CONTRI}"
    "<infoServTom><ideEstabObra><tpInscEstab>1</tpInscEstab><nrInscEstab>11222333000181</nrInscEstab><indObra>0</indObra>"
    "<idePrestServ><cnpjPrestador>{PRESTADOR}</cnpjPrestador><vlrTotalBruto>{BASE}</vlrTotalBruto><vlrTotalBaseRet>{BASE}</vlrTotalBaseRet>"
    "<vlrTotalRetPrinc>{RET}</vlrTotalRetPrinc><vlrTotalRetAdic>{ADIC}</vlrTotalRetAdic><vlrTotalNRetPrinc>{NRET}</vlrTotalNRetPrinc>"
    "<indCPRB>0</indCPRB><nfs><serie>A1</serie><numDocto>123</numDocto><dtEmissaoNF>2018-05-03</dtEmissaoNF><vlrBruto>{BASE}</vlrBruto>"
    "<infoTpServ><tpServico>100000001</tpServico><vlrBaseRet>{BASE}</vlrBaseRet><vlrRetencao>{RET}</vlrRetencao></infoTpServ></nfs>"
    "</idePrestServ></ideEstabObra></infoServTom></evtServTom></Reinf>";

const char *R2020 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtPrestadorServicos/v{V}\"><evtServPrest id=\"{ID}\">{IDEEVENTO}{CONTRI}"
    "<infoServPrest><ideEstabPrest><tpInscEstabPrest>1</tpInscEstabPrest><nrInscEstabPrest>11222333000181</nrInscEstabPrest>"
    "<ideTomador><tpInscTomador>1</tpInscTomador><nrInscTomador>{TOMADOR}</nrInscTomador><indObra>0</indObra>"
    "<vlrTotalBruto>{BASE}</vlrTotalBruto><vlrTotalBaseRet>{BASE}</vlrTotalBaseRet><vlrTotalRetPrinc>{RET}</vlrTotalRetPrinc>"
    "<nfs><serie>1</serie><numDocto>77</numDocto><dtEmissaoNF>2018-05-04</dtEmissaoNF><vlrBruto>{BASE}</vlrBruto><infoTpServ>"
    "<tpServico>100000001</tpServico><vlrBaseRet>{BASE}</vlrBaseRet><vlrRetencao>{RET}</vlrRetencao></infoTpServ></nfs>"
    "</ideTomador></ideEstabPrest></infoServPrest></evtServPrest></Reinf>";

const char *R2060 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtInfoCPRB/v{V}\"><evtCPRB id=\"{ID}\">{IDEEVENTO}{CONTRI}<infoCPRB>"
    "<ideEstab><tpInscEstab>1</tpInscEstab><nrInscEstab>11222333000181</nrInscEstab><vlrRecBrutaTotal>100000,00</vlrRecBrutaTotal>"
    "<vlrCPApurTotal>{APUR}</vlrCPApurTotal><vlrCPRBSuspTotal>{SUSP}</vlrCPRBSuspTotal><tipoCod><codAtivEcon>00000001</codAtivEcon>"
    "<vlrRecBrutaAtiv>100000,00</vlrRecBrutaAtiv><vlrExcRecBruta>0,00</vlrExcRecBruta><vlrAdicRecBruta>0,00</vlrAdicRecBruta>"
    "<vlrBcCPRB>100000,00</vlrBcCPRB><vlrCPRBapur>{APUR}</vlrCPRBapur></tipoCod></ideEstab></infoCPRB></evtCPRB></Reinf>";

const char *R2098 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtReabreEvPer/v{V}\"><evtReabreEvPer id=\"{ID}\"><ideEvento>"
    "<perApur>{PER}</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>2.650</verProc></ideEvento>{CONTRI}</evtReabreEvPer></Reinf>";

const char *R2099 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtFechamento/v{V}\"><evtFechaEvPer id=\"{ID}\"><ideEvento>"
    "<perApur>{PER}</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>2.650</verProc></ideEvento>{CONTRI}<ideRespInf>"
    "<nmResp>FULANO DE TAL</nmResp><cpfResp>52998224725</cpfResp></ideRespInf><infoFech><evtServTm>S</evtServTm>"
    "<evtServPr>S</evtServPr><evtAssDespRec>N</evtAssDespRec><evtAssDespRep>N</evtAssDespRep><evtComProd>N</evtComProd>"
    "<evtCPRB>S</evtCPRB><evtPgtos>N</evtPgtos></infoFech></evtFechaEvPer></Reinf>";

const char *R9000 =
    "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtExclusao/v{V}\"><evtExclusao id=\"{ID}\"><ideEvento><tpAmb>2</tpAmb>"
    "<procEmi>1</procEmi><verProc>2.650</verProc></ideEvento>{CONTRI}<infoExclusao><tpEvento>{TIPO}</tpEvento>"
    "<nrRecEvt>{RECIBO}</nrRecEvt><perApur>{PER}</perApur></infoExclusao></evtExclusao></Reinf>";

} // namespace

// Service options using the test service certificate, the test CA and the project schemas, with a
// state file chosen by the caller.
ServicoReinf::OpcoesServico fOpcoes(const std::string &arquivoEstado)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    ServicoReinf::OpcoesServico o;
    o.certificado = s(c.servicoCrt);
    o.chave = s(c.servicoChave);
    o.ca = s(c.caCrt);
    o.schemas = CORVEX_SOURCE_DIR "/resources/schemas";
    o.estado = arquivoEstado;
    // These tests send synthetic events to the service's history rules; the layout's
    // field rules are tested where real events are sent.
    o.regrasLeiaute = false;
    return o;
}

// A client presenting the valid A1 certificate and its unprotected PEM key for mutual TLS; the
// other fields keep their defaults.
TCliente fClienteA1()
{
    const TCertificadosTeste &c = fCertificadosTeste();
    TCliente cliente;
    cliente.certificado = s(c.a1Valido.crt);
    cliente.chave = s(c.a1Valido.chave);
    return cliente;
}

// A GET request still carries the Content-Type and SOAPAction headers, both with empty values.
TResposta fObter(const std::string &url, const TCliente &cliente)
{
    return fPostar(url, {}, {}, cliente, {}, true);
}

// Uses a new curl handle per call; global initialization runs only once per process.
TResposta fPostar(const std::string &url, const std::string &acao, const std::string &corpo, const TCliente &cliente,
                  const std::string &tipo, bool get)
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    TResposta r;
    CURL *curl = curl_easy_init();
    char erro[CURL_ERROR_SIZE] = {};
    curl_slist *cabecalhos = nullptr;
    cabecalhos = curl_slist_append(cabecalhos, ("Content-Type: " + tipo).c_str());
    cabecalhos = curl_slist_append(cabecalhos, ("SOAPAction: \"" + acao + "\"").c_str());
    for (const std::string &c : cliente.cabecalhos)
        cabecalhos = curl_slist_append(cabecalhos, c.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    if (get) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        // The body is not copied here, so its size is set explicitly and corpo stays alive through
        // curl_easy_perform.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, corpo.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo.size()));
    }
    curl_easy_setopt(curl, CURLOPT_CAINFO, fCertificadosTeste().caCrt.toStdString().c_str());
    // Without a client certificate the request goes out with no TLS client authentication.
    if (!cliente.certificado.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSLCERT, cliente.certificado.c_str());
        curl_easy_setopt(curl, CURLOPT_SSLKEY, cliente.chave.c_str());
    }
    // A versaoTls of zero leaves libcurl's default TLS version.
    if (cliente.versaoTls)
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, cliente.versaoTls);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, cliente.tempoMs);
    // Keeps libcurl from using signals for timeouts, which matters when other threads are running
    // in the process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, fGuardar);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.corpo);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    // codigoCurl reports transport failures; status is 0 when no HTTP response arrived, and erro
    // then holds libcurl's message.
    r.codigoCurl = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    r.erro = erro;
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
    return r;
}

FabricaEventos::FabricaEventos(std::string v, std::string n) : versao(std::move(v)), nrInsc(std::move(n)) {}

// Builds the Id, fills the common placeholders, keeps the unsigned text in FTexto and the Id in
// FUltimoId, and returns the signed text.
std::string FabricaEventos::fMontar(const std::string &corpo)
{
    // "ID", inscription type, the CNPJ root padded to 14, date and time, sequence.
    const std::string seq = std::to_string(100000 + ++FSequencia).substr(1);
    // With nrInsc "11222333" and a first call, the Id is "ID1" + "11222333000000" +
    // "20180531140509" + "00001", which is "ID" followed by 34 digits.
    FUltimoId = "ID1" + nrInsc + std::string(14 - nrInsc.size(), '0') + "20180531140509" + seq;
    FTexto = fSubstituir(corpo, {{"V", versao},
                                 {"ID", FUltimoId},
                                 {"CONTRI", "<ideContri><tpInsc>1</tpInsc><nrInsc>" + nrInsc + "</nrInsc></ideContri>"}});
    return fAssinar(FTexto);
}

std::string FabricaEventos::fR1000(const std::string &iniValid)
{
    return fMontar(fSubstituir(R1000, {{"INI", iniValid}}));
}

namespace {
// indRetif is 1 for an original event; a non-empty nrRecibo gives 2 and adds the receipt it
// rectifies.
std::string fIdeEvento(const std::string &perApur, const std::string &nrRecibo)
{
    return "<ideEvento><indRetif>" + std::string(nrRecibo.empty() ? "1" : "2") + "</indRetif>"
           + (nrRecibo.empty() ? std::string() : "<nrRecibo>" + nrRecibo + "</nrRecibo>") + "<perApur>" + perApur
           + "</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>2.650</verProc></ideEvento>";
}
} // namespace

std::string FabricaEventos::fR2010(const std::string &perApur, const std::string &cnpjPrestador, const std::string &base,
                                   const std::string &retPrinc, const std::string &retAdic, const std::string &nRetPrinc,
                                   const std::string &nrRecibo)
{
    return fMontar(fSubstituir(R2010, {{"IDEEVENTO", fIdeEvento(perApur, nrRecibo)},
                                                 {"PRESTADOR", cnpjPrestador},
                                                 {"BASE", base},
                                                 {"RET", retPrinc},
                                                 {"ADIC", retAdic},
                                                 {"NRET", nRetPrinc}}));
}

std::string FabricaEventos::fR2020(const std::string &perApur, const std::string &nrInscTomador, const std::string &base,
                                   const std::string &retPrinc)
{
    return fMontar(fSubstituir(R2020, {{"IDEEVENTO", fIdeEvento(perApur, {})},
                                                 {"TOMADOR", nrInscTomador},
                                                 {"BASE", base},
                                                 {"RET", retPrinc}}));
}

std::string FabricaEventos::fR2060(const std::string &perApur, const std::string &apurado, const std::string &suspenso)
{
    return fMontar(fSubstituir(R2060, {{"IDEEVENTO", fIdeEvento(perApur, {})}, {"APUR", apurado}, {"SUSP", suspenso}}));
}

std::string FabricaEventos::fR2098(const std::string &perApur) { return fMontar(fSubstituir(R2098, {{"PER", perApur}})); }

std::string FabricaEventos::fR2099(const std::string &perApur) { return fMontar(fSubstituir(R2099, {{"PER", perApur}})); }

std::string FabricaEventos::fR9000(const std::string &tpEvento, const std::string &nrRecibo, const std::string &perApur)
{
    return fMontar(fSubstituir(R9000, {{"TIPO", tpEvento}, {"RECIBO", nrRecibo}, {"PER", perApur}}));
}

// Signs with the expired A1 when vencido is set, otherwise with the valid one. One signer per key
// path is kept in a static map, so each key is loaded once per process.
std::string FabricaEventos::fAssinar(const std::string &xml, bool vencido) const
{
    const TCertificadosTeste &c = fCertificadosTeste();
    const TCertificadoTesteA1 &a1 = vencido ? c.a1Vencido : c.a1Valido;
    static std::map<std::string, std::unique_ptr<ServicoReinf::AssinadorXml>> assinadores;
    auto &assinador = assinadores[s(a1.chave)];
    if (!assinador)
        assinador = std::make_unique<ServicoReinf::AssinadorXml>(s(a1.chave), s(a1.crt));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + assinador->fAssinarTexto(xml);
}

// Wraps events in a batch. Each event's outer Id comes from the digits in the 38 characters after
// its first `id="`, which is "ID" plus 34 digits plus the closing quote and '>'. The outer Id
// therefore matches the event's own, and an event without id= gets plain "ID". The event's XML
// declaration is removed because it cannot appear inside the batch.
std::string fLote(const std::string &versao, const std::vector<std::string> &eventos)
{
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::string lote = "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v" + versao + "\"><loteEventos>";
    for (std::string ev : eventos) {
        const size_t id = ev.find("id=");
        std::string digitos;
        for (char c : id == std::string::npos ? std::string() : ev.substr(id + 4, 38))
            if (c >= '0' && c <= '9')
                digitos += c;
        if (const size_t d = ev.find(declaracao); d != std::string::npos)
            ev.erase(d, declaracao.size());
        lote += "<evento id=\"ID" + digitos + "\"> " + ev + "</evento>";
    }
    return lote + "</loteEventos></Reinf>";
}

// The batch text is inserted as is, with no XML declaration added.
std::string fEnvelopeLote(const std::string &lote)
{
    return "<soap:Envelope  xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  xmlns:v1=\"http://sped.fazenda.gov.br/\">"
           "<soap:Body><v1:ReceberLoteEventos><v1:loteEventos>"
           + lote + "</v1:loteEventos></v1:ReceberLoteEventos></soap:Body></soap:Envelope>";
}

std::string fEnvelopeConsulta(const std::string &tipo, const std::string &numero, const std::string &protocolo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope  xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  "
           "xmlns:v1=\"http://sped.fazenda.gov.br/\"><soap:Body><v1:ConsultaInformacoesConsolidadas><v1:tipoInscricaoContribuinte>"
           + tipo + "</v1:tipoInscricaoContribuinte><v1:numeroInscricaoContribuinte>" + numero
           + "</v1:numeroInscricaoContribuinte><v1:numeroProtocoloFechamento>" + protocolo
           + "</v1:numeroProtocoloFechamento></v1:ConsultaInformacoesConsolidadas></soap:Body></soap:Envelope>";
}

// Looks for the children of the element named operacao + "Result", e.g. ReceberLoteEventosResult.
// Only when there is exactly one child is it copied into FDoc, because the nodes belong to the
// envelope, which is freed right after.
Retorno::Retorno(const std::string &resposta, const std::string &operacao)
{
    xmlDoc *envelope = fLer(resposta);
    const auto resultados = fNos(envelope, "//*[local-name()='" + operacao + "Result']/*");
    if (resultados.size() == 1)
        FDoc = fLer(fCopia(resultados.front()));
    xmlFreeDoc(envelope);
}

Retorno::~Retorno() { xmlFreeDoc(FDoc); }

// Text content of every match in document order; empty when no result document was kept.
std::vector<std::string> Retorno::fValores(const std::string &xpath) const
{
    std::vector<std::string> valores;
    for (xmlNode *n : fNos(FDoc, xpath)) {
        xmlChar *c = xmlNodeGetContent(n);
        valores.emplace_back(c ? reinterpret_cast<const char *>(c) : "");
        xmlFree(c);
    }
    return valores;
}

// Returns the first match, or empty both when nothing matches and when the element is empty.
std::string Retorno::fValor(const std::string &xpath) const
{
    const auto v = fValores(xpath);
    return v.empty() ? std::string() : v.front();
}

std::string Retorno::fTexto() const { return FDoc ? fSerializar(FDoc) : std::string(); }

// Each child of each evento element as standalone XML text.
std::vector<std::string> Retorno::fRecibos() const
{
    std::vector<std::string> recibos;
    for (xmlNode *n : fNos(FDoc, "//*[local-name()='evento']/*"))
        recibos.push_back(fCopia(n));
    return recibos;
}

// Parsed schemas are cached per file name. A failed parse leaves null in the map, so it is retried
// on the next call. Returns empty when the document is valid, otherwise libxml2's messages joined
// together, or "inválido" when it gave none.
std::string fErrosSchema(const std::string &xml, const std::string &arquivoXsd)
{
    static std::map<std::string, xmlSchemaPtr> schemas;
    xmlSchemaPtr &schema = schemas[arquivoXsd];
    if (!schema) {
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt((CORVEX_SOURCE_DIR "/resources/schemas/" + arquivoXsd).c_str());
        schema = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        if (!schema)
            return "schema não lido: " + arquivoXsd;
    }
    xmlDoc *doc = fLer(xml);
    if (!doc)
        return "documento mal formado";
    std::string erros;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        v, [](void *d, xmlErrorPtr e) { *static_cast<std::string *>(d) += e && e->message ? e->message : "erro"; }, &erros);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    return r == 0 ? std::string() : (erros.empty() ? std::string("inválido") : erros);
}

// The verifier is built once with the test CA; an empty result means the signature checked out.
std::string fErrosAssinatura(const std::string &xml)
{
    static ServicoReinf::VerificadorAssinatura verificador(s(fCertificadosTeste().caCrt));
    xmlDoc *doc = fLer(xml);
    if (!doc)
        return "documento mal formado";
    std::string erro;
    const bool ok = verificador.fVerificar(doc, erro);
    xmlFreeDoc(doc);
    return ok ? std::string() : erro;
}

} // namespace ApoioServico
