// The local Reinf service answers batches as the tax authority does: accepted events
// get a receipt with their totals, refused ones their occurrences, and every answer is
// signed and valid against the official return schemas of its layout version.
#include "ApoioServicoReinf.h"

#include "tools/reinf-service/ServicoReinfLocal.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <set>

using namespace ApoioServico;

namespace {

std::string fCaminhoLote(const std::string &versao)
{
    // "1_03_00" serves the batch endpoint at the root; other versions serve it under "/WsREINF".
    return versao == "1_03_00" ? "/RecepcaoLoteReinf.svc" : "/WsREINF/RecepcaoLoteReinf.svc";
}

std::string fCaminhoConsulta(const std::string &versao)
{
    return versao == "1_03_00" ? "/ConsultasReinf.svc" : "/WsREINF/ConsultasReinf.svc";
}

// XPath of an element of the return by local name, below a given path.
std::string x(const std::string &caminho)
{
    std::string xp;
    size_t inicio = 0;
    while (inicio <= caminho.size()) {
        const size_t barra = caminho.find('/', inicio);
        const std::string parte = caminho.substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio);
        // "nome[filho='valor']": an element with a child of that value.
        const size_t colchete = parte.find('[');
        // With no bracket, colchete is npos and substr keeps the whole part.
        const std::string nome = parte.substr(0, colchete);
        xp += "//*[local-name()='" + nome + "']";
        if (colchete != std::string::npos) {
            const size_t igual = parte.find('=', colchete);
            // For "infoCRTom[CRTom='116201']" this appends "[*[local-name()='CRTom']='116201']".
            // That matches infoCRTom elements having a CRTom child with that text. substr(igual)
            // carries the closing bracket along.
            xp += "[*[local-name()='" + parte.substr(colchete + 1, igual - colchete - 1) + "']" + parte.substr(igual);
        }
        if (barra == std::string::npos)
            break;
        inicio = barra + 1;
    }
    return xp;
}

} // namespace

// A service started for one test, on a port of its own, with its state in a fresh folder.
class ServicoReinfTeste : public ::testing::TestWithParam<std::string>
{
protected:
    std::string Versao() const { return GetParam(); }

    // Builds and starts a service with the given options, by default fOpcoes(). The new service is
    // constructed before the assignment destroys any previous one.
    ServicoReinf::ServicoReinfLocal &fIniciar(ServicoReinf::OpcoesServico o = fOpcoes())
    {
        servico = std::make_unique<ServicoReinf::ServicoReinfLocal>(std::move(o));
        servico->fIniciar();
        return *servico;
    }

    std::string fEstado() const { return QString(pasta.path() + QStringLiteral("/estado.json")).toStdString(); }

    // Posts one batch of signed events and reads the return; every return must be
    // valid and signed, whatever it says.
    std::unique_ptr<Retorno> fEnviar(const std::vector<std::string> &eventos)
    {
        return fEnviarLote(fLote(Versao(), eventos));
    }

    std::unique_ptr<Retorno> fEnviarLote(const std::string &lote)
    {
        // Checks the curl code, then the HTTP status, both as EXPECT, so a failed post still
        // reaches parsing and the document checks.
        const TResposta r = fPostar(servico->fUrlBase() + fCaminhoLote(Versao()), AcaoLote, fEnvelopeLote(lote));
        EXPECT_EQ(r.codigoCurl, 0) << r.erro;
        EXPECT_EQ(r.status, 200) << r.corpo;
        auto ret = std::make_unique<Retorno>(r.corpo, "ReceberLoteEventos");
        EXPECT_TRUE(ret->fLido()) << r.corpo;
        fConferirDocumentos(*ret);
        return ret;
    }

    std::unique_ptr<Retorno> fConsultar(const std::string &protocolo, const std::string &numero = "11222333")
    {
        const TResposta r = fPostar(servico->fUrlBase() + fCaminhoConsulta(Versao()), AcaoConsulta,
                                    fEnvelopeConsulta("1", numero, protocolo));
        EXPECT_EQ(r.status, 200) << r.erro << r.corpo;
        auto ret = std::make_unique<Retorno>(r.corpo, "ConsultaInformacoesConsolidadas");
        EXPECT_TRUE(ret->fLido()) << r.corpo;
        EXPECT_EQ(fErrosSchema(ret->fTexto(), "retornoTotalizadorContribuinte-v" + Versao() + ".xsd"), "") << ret->fTexto();
        EXPECT_EQ(fErrosAssinatura(ret->fTexto()), "");
        return ret;
    }

    // Every batch return must validate against the batch schema and carry a valid signature. Each
    // embedded receipt must also pass the event-totals schema and its own signature check.
    void fConferirDocumentos(const Retorno &ret)
    {
        EXPECT_EQ(fErrosSchema(ret.fTexto(), "retornoLoteEventos-v" + Versao() + ".xsd"), "") << ret.fTexto();
        EXPECT_EQ(fErrosAssinatura(ret.fTexto()), "");
        for (const std::string &recibo : ret.fRecibos()) {
            EXPECT_EQ(fErrosSchema(recibo, "retornoTotalizadorEvento-v" + Versao() + ".xsd"), "") << recibo;
            EXPECT_EQ(fErrosAssinatura(recibo), "");
        }
    }

    QTemporaryDir pasta;
    std::unique_ptr<ServicoReinf::ServicoReinfLocal> servico;
};

INSTANTIATE_TEST_SUITE_P(Versoes, ServicoReinfTeste, ::testing::Values("1_03_00", "1_03_02"));

TEST_P(ServicoReinfTeste, LoteComR1000EEventosPeriodicosRecebeRecibosComTotais)
{
    fIniciar();
    FabricaEventos f(Versao());
    std::vector<std::string> eventos{f.fR1000()};
    // UltimoId is read right after each factory call, so ids pairs with eventos in order.
    std::vector<std::string> ids{f.UltimoId()};
    eventos.push_back(f.fR2010("2018-05", "22333444000150", "1234,56", "135,80", "24,69", "10,00"));
    ids.push_back(f.UltimoId());
    eventos.push_back(f.fR2020("2018-05", "99888777000166", "5000,00", "550,00"));
    ids.push_back(f.UltimoId());
    eventos.push_back(f.fR2060("2018-05", "4500,90", "120,10"));
    ids.push_back(f.UltimoId());

    const auto ret = fEnviar(eventos);
    EXPECT_EQ(ret->fValor(x("status/cdStatus")), "0");
    EXPECT_EQ(ret->fValor(x("ideTransmissor/IdTransmissor")), "11222333000181");
    // The return lists its events by id in the same order as the batch.
    EXPECT_EQ(ret->fValores(x("retornoEventos/evento") + "/@id"), ids);
    EXPECT_EQ(ret->fValores(x("evtTotal/ideRecRetorno/ideStatus/cdRetorno")),
              (std::vector<std::string>{"0", "0", "0", "0"}));
    const auto protocolos = ret->fValores(x("infoRecEv/nrProtEntr"));
    const auto recibos = ret->fValores(x("infoTotal/nrRecArqBase"));
    ASSERT_EQ(protocolos.size(), 4u);
    ASSERT_EQ(recibos.size(), 4u);
    for (const auto &p : protocolos)
        EXPECT_EQ(p.size(), 49u) << p;
    // Putting the receipts in a set checks that all four are distinct.
    EXPECT_EQ(std::set<std::string>(recibos.begin(), recibos.end()).size(), 4u);
    EXPECT_EQ(ret->fValores(x("infoRecEv/tpEv")), (std::vector<std::string>{"R-1000", "R-2010", "R-2020", "R-2060"}));

    // The totals of each event, in the shape of each layout version.
    const bool nova = Versao() == "1_03_02";
    // fR2010 takes base 1234,56, principal 135,80, additional 24,69 and suspended 10,00. In
    // 1_03_02, code 116201 carries the principal and suspended amounts, and code 114106 carries
    // the additional. 1_03_00 uses flat fields under RTom.
    const std::vector<std::pair<std::string, std::string>> totais{
        {x("RTom/cnpjPrestador"), "22333444000150"},
        {x("RTom/vlrTotalBaseRet"), "1234,56"},
        {nova ? x("RTom/infoCRTom[CRTom='116201']/VlrCRTom") : x("RTom/vlrTotalRetPrinc"), "135,80"},
        {nova ? x("RTom/infoCRTom[CRTom='116201']/VlrCRTomSusp") : x("RTom/vlrTotalNRetPrinc"), "10,00"},
        {nova ? x("RTom/infoCRTom[CRTom='114106']/VlrCRTom") : x("RTom/vlrTotalRetAdic"), "24,69"},
        {x("RPrest/tpInscTomador"), "1"},
        {x("RPrest/nrInscTomador"), "99888777000166"},
        {x("RPrest/vlrTotalBaseRet"), "5000,00"},
        {x("RPrest/vlrTotalRetPrinc"), "550,00"},
        {nova ? x("RCPRB/vlrCRCPRB") : x("RCPRB/vlrCPApurTotal"), "4500,90"},
        {nova ? x("RCPRB/vlrCRCPRBSusp") : x("RCPRB/vlrCPRBSusp"), "120,10"},
    };
    for (const auto &[caminho, valor] : totais)
        EXPECT_EQ(ret->fValores(caminho), std::vector<std::string>{valor}) << caminho;
}

// Each case prepares what the service already received, then sends one batch whose last
// event the service must refuse with the given occurrence code.
struct TCasoRecusa
{
    const char *nome;
    const char *codigo;
    // preparar gets the factory and a callback that sends a batch and expects it accepted. It
    // returns the events of the final batch, whose last event must be refused.
    std::function<std::vector<std::string>(FabricaEventos &, const std::function<void(std::vector<std::string>)> &)> preparar;
};

// An empty subclass, so the refusal tests get a suite and instantiation of their own.
class ServicoReinfRecusas : public ServicoReinfTeste
{
};

INSTANTIATE_TEST_SUITE_P(Versoes, ServicoReinfRecusas, ::testing::Values("1_03_00", "1_03_02"));

TEST_P(ServicoReinfRecusas, EventosRecusadosComSuasOcorrencias)
{
    using Enviar = std::function<void(std::vector<std::string>)>;
    const std::vector<TCasoRecusa> casos{
        {"schema", "MS0001",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             // "12.34" uses a dot as decimal separator, while every other value here uses a comma.
             // The case is named for the schema check, and the expected code is MS0001.
             return std::vector<std::string>{f.fR2010("2018-05", "22333444000150", "12.34", "1,00")};
         }},
        {"assinatura alterada", "MS0002",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             std::string ev = f.fR2010("2018-05", "22333444000150", "1234,56", "135,80");
             // Seven characters are replaced after signing, changing the value to "9234,56", so
             // the signature no longer matches the content.
             ev.replace(ev.find("1234,56"), 7, "9234,56");
             return std::vector<std::string>{ev};
         }},
        {"certificado vencido", "MS0002",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             f.fR2010("2018-05", "22333444000150", "1234,56", "135,80");
             // The text of the last built event is signed again with the flag set to true. The
             // case ties this to an expired certificate.
             return std::vector<std::string>{f.fAssinar(f.Texto(), true)};
         }},
        {"identificador repetido", "MS0004",
         [](FabricaEventos &f, const Enviar &enviar) {
             const std::string ev = f.fR2010("2018-05", "22333444000150", "1234,56", "135,80");
             // The event is accepted during preparation, then sent again with the same identifier.
             enviar({f.fR1000(), ev});
             return std::vector<std::string>{ev};
         }},
        {"periódico antes do R-1000", "MS0005",
         [](FabricaEventos &f, const Enviar &) {
             return std::vector<std::string>{f.fR2010("2018-05", "22333444000150", "1234,56", "135,80")};
         }},
        {"período antes da validade do cadastro", "MS0005",
         [](FabricaEventos &f, const Enviar &enviar) {
             // The registration starts at "2018-06", after the event's period "2018-05".
             enviar({f.fR1000("2018-06")});
             return std::vector<std::string>{f.fR2010("2018-05", "22333444000150", "1234,56", "135,80")};
         }},
        {"período fechado", "MS0006",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000(), f.fR2099("2018-05")});
             return std::vector<std::string>{f.fR2010("2018-05", "22333444000150", "1234,56", "135,80")};
         }},
        {"reabertura de período aberto", "MS0007",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             return std::vector<std::string>{f.fR2098("2018-05")};
         }},
        {"exclusão de recibo desconhecido", "MS0008",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             // The receipt was never issued by this service.
             return std::vector<std::string>{f.fR9000("R-2010", "999-05-2018-2010-11222333", "2018-05")};
         }},
        {"retificação de recibo desconhecido", "MS0008",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             return std::vector<std::string>{
                 f.fR2010("2018-05", "22333444000150", "1234,56", "135,80", "0,00", "0,00", "999-05-2018-2010-11222333")};
         }},
        {"evento de outra versão do layout", "MS0012",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             // A factory of the other layout version builds the event, while the batch is built in
             // this fixture's version.
             FabricaEventos outra(f.versao == "1_03_00" ? "1_03_02" : "1_03_00");
             return std::vector<std::string>{outra.fR2010("2018-05", "22333444000150", "1234,56", "135,80")};
         }},
        {"cadastro repetido", "MS0009",
         [](FabricaEventos &f, const Enviar &enviar) {
             enviar({f.fR1000()});
             // A second R-1000 for a contributor already registered.
             return std::vector<std::string>{f.fR1000()};
         }},
    };
    for (const TCasoRecusa &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets a new service, so what one case sent does not affect the next.
        fIniciar();
        FabricaEventos f(Versao());
        auto enviar = [this](std::vector<std::string> eventos) {
            const auto ret = fEnviar(eventos);
            EXPECT_EQ(ret->fValor(x("status/cdStatus")), "0") << "preparação recusada: " << ret->fTexto();
        };
        const std::vector<std::string> eventos = caso.preparar(f, enviar);
        const auto ret = fEnviar(eventos);
        // cdStatus "1" marks a batch that was processed but has at least one refused event. This
        // differs from "0" for full acceptance and "401" for a whole-batch refusal.
        EXPECT_EQ(ret->fValor(x("status/cdStatus")), "1");
        const auto codigos = ret->fValores(x("ideStatus/cdRetorno"));
        ASSERT_FALSE(codigos.empty());
        EXPECT_EQ(codigos.back(), "1");
        EXPECT_EQ(ret->fValores(x("ideStatus/regOcorrs/codResp")).back(), caso.codigo) << ret->fTexto();
        // A refused event has no protocol, so there are fewer protocols than cdRetorno values.
        EXPECT_TRUE(ret->fValores(x("infoRecEv/nrProtEntr")).size() < codigos.size()) << "um evento recusado não tem protocolo";
        // The service is destroyed before the next case builds a new one.
        servico.reset();
    }
}

TEST_P(ServicoReinfRecusas, LotesRecusadosPorInteiro)
{
    fIniciar();
    FabricaEventos f(Versao());
    // A second factory with "44555666", so its R-1000 belongs to another contributor.
    FabricaEventos outro(Versao(), "44555666");
    const std::string r1000 = f.fR1000();
    std::string trocado = fLote(Versao(), {f.fR2010("2018-05", "22333444000150", "1234,56", "135,80")});
    // Adding 14 skips the characters of "<evento id=\"ID". The first character after them becomes
    // '9', so the batch entry's id no longer matches the event's own id.
    trocado.replace(trocado.find("<evento id=\"ID") + 14, 1, "9");  // the batch names another event
    const std::vector<std::pair<std::string, std::string>> casos{
        {"mesmo identificador duas vezes", fLote(Versao(), {r1000, r1000})},
        {"contribuintes diferentes", fLote(Versao(), {r1000, outro.fR1000()})},
        {"lote sem eventos", "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v" + Versao()
                                 + "\"><loteEventos/></Reinf>"},
        {"versão desconhecida", "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v9_99_99\">"
                                "<loteEventos/></Reinf>"},
    };
    for (const auto &[nome, lote] : casos) {
        SCOPED_TRACE(nome);
        const auto ret = fEnviarLote(lote);
        // Each whole-batch refusal answers cdStatus "401" with at least one batch-level occurrence
        // and no retornoEventos element.
        EXPECT_EQ(ret->fValor(x("status/cdStatus")), "401") << ret->fTexto();
        EXPECT_FALSE(ret->fValor(x("dadosRegistroOcorrenciaLote/ocorrencias/codigo")).empty());
        EXPECT_TRUE(ret->fValores(x("retornoEventos")).empty());
    }
    // Nothing of the refused batches was kept: the same R-1000 is accepted now.
    EXPECT_EQ(fEnviar({r1000})->fValor(x("status/cdStatus")), "0");
    // An event whose batch entry names another identifier is refused on its own.
    const auto ret = fEnviarLote(trocado);
    // This batch passes as a whole, and only its event is refused, with MS0003.
    EXPECT_EQ(ret->fValor(x("ideStatus/regOcorrs/codResp")), "MS0003") << ret->fTexto();
}
