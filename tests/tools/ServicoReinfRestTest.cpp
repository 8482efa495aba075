// The local service's REST API of the asynchronous batch, called the way any client
// calls it (libcurl, the A1 test certificate): what the reception refuses as a whole, and
// what each event's answer says once the batch is processed. The answers are checked
// against the official schemas, and each event's answer against its signature.
#include "ApoioServicoReinf.h"

#include "support/CertificadosTeste.h"
#include "tools/reinf-service/ServicoReinfLocal.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <regex>

using namespace ApoioServico;

namespace {

// Namespace of the asynchronous batch; also used to build a batch that is in this namespace but
// outside its schema (an empty eventos).
const std::string NsLote = "http://www.reinf.esocial.gov.br/schemas/envioLoteEventosAssincrono/v1_00_00";

// Builds an asynchronous batch for inscription type 1 and the given number, wrapping each event in
// an evento element whose Id is copied from the event's own id attribute.
std::string fLoteAssincrono(const std::string &nrInsc, const std::vector<std::string> &eventos)
{
    std::string lote = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"" + NsLote
                       + "\"><envioLoteEventos><ideContribuinte><tpInsc>1</tpInsc><nrInsc>" + nrInsc
                       + "</nrInsc></ideContribuinte><eventos>";
    for (std::string ev : eventos) {
        // Each event whole, without its own XML declaration.
        if (ev.rfind("<?xml", 0) == 0)
            ev.erase(0, ev.find("?>") + 2);
        // Takes the first id made of ID plus 34 digits. With no match, id[1] is empty and the
        // wrapper gets an empty Id.
        std::smatch id;
        std::regex_search(ev, id, std::regex("id=\"(ID[0-9]{34})\""));
        lote += "<evento Id=\"" + id[1].str() + "\">" + ev + "</evento>";
    }
    return lote + "</eventos></envioLoteEventos></Reinf>";
}

// The text of each element with this local name, in order.
std::vector<std::string> fTextos(const std::string &xml, const std::string &nome)
{
    std::vector<std::string> lista;
    // The tag may have one prefix and attributes and must be followed by a space or '>', so
    // "codigo" does not match codigoResposta. Only text-only elements match, because the capture
    // stops at the first '<'. For <ns2:cdResposta>7</ns2:cdResposta> it yields "7".
    const std::regex padrao("<(?:[a-zA-Z0-9]+:)?" + nome + "(?: [^>]*)?>([^<]*)</");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), padrao); it != std::sregex_iterator(); ++it)
        lista.push_back((*it)[1].str());
    return lista;
}

// The answer documents of the batch's events ("<Reinf ...>...</Reinf>" inside retornoEvento).
std::vector<std::string> fRetornosEventos(const std::string &xml)
{
    std::vector<std::string> lista;
    // Finds only the unprefixed tag. Each search starts one past the last match, so consecutive
    // answers are all found in order.
    for (size_t p = xml.find("<retornoEvento>"); p != std::string::npos; p = xml.find("<retornoEvento>", p + 1)) {
        // 15 is the length of "<retornoEvento>", so the substring runs from the inner Reinf
        // document up to the closing tag.
        const size_t inicio = p + 15;
        lista.push_back(xml.substr(inicio, xml.find("</retornoEvento>", inicio) - inicio));
    }
    return lista;
}

class ServicoRest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The state file lives in this test's temporary directory, so each test starts with no
        // received batches.
        ServicoReinf::OpcoesServico o = fOpcoes(Pasta.filePath(QStringLiteral("estado.json")).toStdString());
        // With no processing delay, a query made right after reception already sees the batch
        // processed, and the cdResposta 3 check below depends on that.
        o.processamentoMs = 0;
        Servico = std::make_unique<ServicoReinf::ServicoReinfLocal>(o);
        Servico->fIniciar();
    }
    std::string Url(const std::string &caminho) const { return Servico->fUrlBase() + caminho; }

    // Declared before Servico, so it is destroyed after it: the service stops before its state
    // directory is removed.
    QTemporaryDir Pasta;
    std::unique_ptr<ServicoReinf::ServicoReinfLocal> Servico;
};

TEST_F(ServicoRest, WhatTheReceptionRefusesWhole)
{
    FabricaEventos fabrica("2_01_02");
    const std::string r1000 = fabrica.fR1000("2018-05");
    struct TCaso
    {
        const char *nome;
        std::string corpo;
        std::string tipo;
        long status;
        const char *codigo;
    };
    const TCaso casos[] = {
        {"tipo de conteúdo", fLoteAssincrono("11222333", {r1000}), "text/xml", 415, "415"},
        {"não é XML", "lote: R-1000", "application/xml", 415, "415"},
        {"lote do leiaute 1.03", fLote("1_03_02", {r1000}), "application/xml", 422, "401"},
        {"fora do schema do lote",
         "<Reinf xmlns=\"" + NsLote + "\"><envioLoteEventos><eventos/></envioLoteEventos></Reinf>", "application/xml", 422,
         "402"},
        {"evento de outro contribuinte", fLoteAssincrono("99888777", {r1000}), "application/xml", 422, "MS0052"},
    };
    for (const TCaso &c : casos) {
        // The REST endpoint takes no SOAP action, hence the empty action; only the body and
        // content type vary between cases.
        const TResposta r = fPostar(Url("/recepcao/lotes"), {}, c.corpo, fClienteA1(), c.tipo);
        EXPECT_EQ(r.status, c.status) << c.nome << ": " << r.corpo;
        EXPECT_EQ(fErrosSchema(r.corpo, "retornoLoteEventosAssincrono-v1_00_00.xsd"), "") << c.nome;
        // Every whole-batch refusal answers cdResposta 7 with no protocol, whatever the HTTP
        // status; the reason is in codigo.
        EXPECT_EQ(fTextos(r.corpo, "cdResposta"), std::vector<std::string>{"7"}) << c.nome;
        EXPECT_EQ(fTextos(r.corpo, "codigo"), std::vector<std::string>{c.codigo}) << c.nome << ": " << r.corpo;
        EXPECT_TRUE(fTextos(r.corpo, "protocoloEnvio").empty()) << c.nome;
    }
    // Nothing was received: a query of any protocol finds nothing.
    const TResposta q = fObter(Url("/consulta/lotes/2.201805.1"));
    // A well-formed protocol that was never issued gives 404 and cdResposta 9, while a malformed
    // one gives 422 and cdResposta 8.
    EXPECT_EQ(q.status, 404);
    EXPECT_EQ(fTextos(q.corpo, "cdResposta"), std::vector<std::string>{"9"});
    const TResposta malFormado = fObter(Url("/consulta/lotes/x..y"));
    EXPECT_EQ(malFormado.status, 422);
    EXPECT_EQ(fTextos(malFormado.corpo, "cdResposta"), std::vector<std::string>{"8"});
}

TEST_F(ServicoRest, EveryEventIsCheckedAndAnsweredWithASignedR9001)
{
    FabricaEventos fabrica("2_01_02");
    const std::string r1000 = fabrica.fR1000("2018-05");
    (void)fabrica.fR2010("2018-05", "45763012000106", "100,00", "11,00");
    const std::string vencido = fabrica.fAssinar(fabrica.Texto(), true);
    std::string adulterado = fabrica.fR2010("2018-05", "45763012000106", "100,00", "11,00");
    // Changed after signing. 6 is the length of "100,00", so the signed value no longer matches
    // and MS0002 is expected.
    adulterado.replace(adulterado.find("100,00"), 6, "900,00");
    std::string foraDoSchema = fabrica.fR2010("2018-05", "45763012000106", "100,00", "11,00");
    // 20 is the length of "<indObra>0</indObra>". An indObra of 7 takes the event out of its
    // schema, so MS0001 is expected.
    foraDoSchema.replace(foraDoSchema.find("<indObra>0</indObra>"), 20, "<indObra>7</indObra>");

    const TResposta envio = fPostar(Url("/recepcao/lotes"), {}, fLoteAssincrono("11222333", {r1000, adulterado, foraDoSchema}),
                                    fClienteA1(), "application/xml");
    ASSERT_EQ(envio.status, 201) << envio.corpo;
    EXPECT_EQ(fErrosSchema(envio.corpo, "retornoLoteEventosAssincrono-v1_00_00.xsd"), "");
    const std::vector<std::string> protocolo = fTextos(envio.corpo, "protocoloEnvio");
    ASSERT_EQ(protocolo.size(), 1u);
    // A protocol such as 2.201805.1: "2.", six digits starting with 20, a dot, then a sequence
    // number.
    EXPECT_TRUE(std::regex_match(protocolo[0], std::regex("2\\.20[0-9]{4}\\.[0-9]+"))) << protocolo[0];

    const TResposta q = fObter(Url("/consulta/lotes/" + protocolo[0]));
    ASSERT_EQ(q.status, 200) << q.corpo;
    EXPECT_EQ(fErrosSchema(q.corpo, "retornoLoteEventosAssincrono-v1_00_00.xsd"), "");
    EXPECT_EQ(fTextos(q.corpo, "cdResposta"), std::vector<std::string>{"3"});
    const std::vector<std::string> retornos = fRetornosEventos(q.corpo);
    ASSERT_EQ(retornos.size(), 3u);
    // Answers follow the batch's order: the R-1000 (null, accepted), then the altered R-2010, then
    // the out-of-schema R-2010.
    const char *esperado[] = {nullptr, "MS0002", "MS0001"};
    for (size_t i = 0; i < retornos.size(); ++i) {
        EXPECT_EQ(fErrosSchema(retornos[i], "evtTotal-v2_01_02.xsd"), "") << i;
        EXPECT_EQ(fErrosAssinatura(retornos[i]), "") << i;
        if (!esperado[i]) {
            EXPECT_EQ(fTextos(retornos[i], "cdRetorno"), std::vector<std::string>{"0"}) << retornos[i];
            EXPECT_EQ(fTextos(retornos[i], "nrRecArqBase").size(), 1u);
        } else {
            EXPECT_EQ(fTextos(retornos[i], "cdRetorno"), std::vector<std::string>{"1"}) << i;
            EXPECT_EQ(fTextos(retornos[i], "codResp"), std::vector<std::string>{esperado[i]}) << retornos[i];
        }
    }

    // An event signed with an expired certificate is refused on its own.
    const TResposta outro = fPostar(Url("/recepcao/lotes"), {}, fLoteAssincrono("11222333", {vencido}), fClienteA1(),
                                    "application/xml");
    ASSERT_EQ(outro.status, 201);
    // at(0) throws if the answer has no protocol, so the test ends with an error instead of
    // indexing an empty list.
    const TResposta q2 = fObter(Url("/consulta/lotes/" + fTextos(outro.corpo, "protocoloEnvio").at(0)));
    EXPECT_EQ(fTextos(q2.corpo, "codResp"), std::vector<std::string>{"MS0002"}) << q2.corpo;
}

} // namespace
