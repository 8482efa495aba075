// What the local Reinf service refuses before reading a batch (no client certificate,
// another SOAP action, a hostile or broken message), the faults it can be started with,
// and the program itself.
#include "ApoioServicoReinf.h"

#include "support/CertificadosTeste.h"
#include "tools/reinf-service/ServicoReinfLocal.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace ApoioServico;

namespace {

const char *CaminhoConsulta = "/WsREINF/ConsultasReinf.svc";
const char *CaminhoLote = "/WsREINF/RecepcaoLoteReinf.svc";

// Every test here sends the same fixed query; fRespondeConsulta checks only that its answer
// parses.
std::string fConsulta() { return fEnvelopeConsulta("1", "11222333", "1.2.201805." + std::string(38, '1')); }

// True only when the transfer worked, the status was 200 and the body reads as a
// ConsultaInformacoesConsolidadas return. The tests use it to show the service still answers after
// what came before.
bool fRespondeConsulta(const ServicoReinf::ServicoReinfLocal &s, const TCliente &cliente = fClienteA1())
{
    const TResposta r = fPostar(s.fUrlBase() + CaminhoConsulta, AcaoConsulta, fConsulta(), cliente);
    return r.codigoCurl == 0 && r.status == 200 && Retorno(r.corpo, "ConsultaInformacoesConsolidadas").fLido();
}

} // namespace

TEST(ServicoReinfTransporte, RecusasAntesDeLerOLote)
{
    ServicoReinf::OpcoesServico opcoes = fOpcoes();
    // With a 64 KiB limit, the 100 KiB body among the cases is refused with 413.
    opcoes.limiteCorpo = 64 * 1024;
    ServicoReinf::ServicoReinfLocal servico(opcoes);
    servico.fIniciar();
    const std::string base = servico.fUrlBase();

    struct TCaso
    {
        const char *nome;
        std::string caminho, acao, corpo, tipo;
        TCliente cliente;
        long status;         // 0: no HTTP answer at all
        const char *trecho;  // part of the answer body
    };
    // With no client certificate the service gives no HTTP answer at all, so curl reports an error
    // and the status stays 0.
    const TCliente semCertificado{};
    const std::vector<TCaso> casos{
        {"sem certificado do cliente", CaminhoConsulta, AcaoConsulta, fConsulta(), "text/xml", semCertificado, 0, ""},
        {"ação de consulta no endereço do lote", CaminhoLote, AcaoConsulta, fConsulta(), "text/xml", fClienteA1(), 500,
         "<faultcode>s:Client</faultcode>"},
        {"ação de lote no endereço da consulta", CaminhoConsulta, AcaoLote, fConsulta(), "text/xml", fClienteA1(), 500,
         "não é aceita neste endereço"},
        {"consulta no corpo de um lote", CaminhoLote, AcaoLote, fConsulta(), "text/xml", fClienteA1(), 500,
         "operação não reconhecida"},
        {"tipo de conteúdo", CaminhoConsulta, AcaoConsulta, fConsulta(), "application/json", fClienteA1(), 415, "Fault"},
        {"envelope cortado", CaminhoConsulta, AcaoConsulta, fConsulta().substr(0, 120), "text/xml", fClienteA1(), 400,
         "mal formada"},
        {"entidade externa", CaminhoConsulta, AcaoConsulta,
         "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><e>&x;</e>", "text/xml",
         fClienteA1(), 400, "DOCTYPE"},
        {"entidades em cascata", CaminhoConsulta, AcaoConsulta,
         "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><l>&b;</l>", "text/xml",
         fClienteA1(), 400, "DOCTYPE"},
        {"não é SOAP", CaminhoConsulta, AcaoConsulta, "<Envelope/>", "text/xml", fClienteA1(), 500, "SOAP 1.1"},
        {"corpo grande demais", CaminhoConsulta, AcaoConsulta, std::string(100 * 1024, 'x'), "text/xml", fClienteA1(), 413, ""},
        {"endereço desconhecido", "/WsREINF/Outro.svc", AcaoConsulta, fConsulta(), "text/xml", fClienteA1(), 404, ""},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TResposta r = fPostar(base + c.caminho, c.acao, c.corpo, c.cliente, c.tipo);
        EXPECT_EQ(r.status, c.status) << r.corpo;
        // Status 0 means no HTTP answer, so the curl code must then be an error rather than a
        // successful empty reply.
        if (c.status == 0) {
            EXPECT_NE(r.codigoCurl, CURLE_OK);
        }
        // An empty trecho is always found at position 0, so those cases check only the status.
        EXPECT_NE(r.corpo.find(c.trecho), std::string::npos) << r.corpo;
        // The first line of /etc/passwd starts with "root:", so finding it in any body would mean
        // the external entity was expanded.
        EXPECT_EQ(r.corpo.find("root:"), std::string::npos) << "nada de fora entra na resposta";
    }
    // After all of it the service still answers.
    EXPECT_TRUE(fRespondeConsulta(servico));
}

// Each fault mode, seen from a client.
TEST(ServicoReinfFalhas, CadaFalhaObservavelPeloCliente)
{
    using ServicoReinf::TFalha;
    struct TCaso
    {
        const char *nome;
        TFalha falha;
        std::function<void(const TResposta &)> conferir;
    };
    const std::vector<TCaso> casos{
        {"http500", TFalha::Http500,
         [](const TResposta &r) {
             EXPECT_EQ(r.status, 500);
             EXPECT_NE(r.corpo.find("<faultstring"), std::string::npos) << r.corpo;
         }},
        {"queda", TFalha::Queda,
         [](const TResposta &r) {
             EXPECT_NE(r.codigoCurl, CURLE_OK);
             EXPECT_EQ(r.status, 0);
         }},
        {"atraso", TFalha::Atraso, [](const TResposta &r) { EXPECT_EQ(r.codigoCurl, CURLE_OPERATION_TIMEDOUT) << r.erro; }},
        {"corpo malformado", TFalha::CorpoMalformado,
         [](const TResposta &r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_FALSE(r.corpo.empty());
             EXPECT_FALSE(Retorno(r.corpo, "ConsultaInformacoesConsolidadas").fLido()) << r.corpo;
         }},
        {"prefixo desconhecido", TFalha::PrefixoDesconhecido,
         [](const TResposta &r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_NE(r.corpo.find("<ns9:ConsultaInformacoesConsolidadasResult>"), std::string::npos) << r.corpo;
             EXPECT_EQ(r.corpo.find("<ConsultaInformacoesConsolidadasResult"), std::string::npos);
             EXPECT_EQ(r.corpo.find("<NS2:"), std::string::npos);
             EXPECT_TRUE(Retorno(r.corpo, "ConsultaInformacoesConsolidadas").fLido()) << "ainda é XML válido";
         }},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        ServicoReinf::OpcoesServico opcoes = fOpcoes();
        // One fault per service, so each answer shows that fault alone.
        opcoes.falhas = {c.falha};
        // Long enough that a delayed answer never arrives within the client's 300 ms wait.
        opcoes.atrasoMs = 20000;
        ServicoReinf::ServicoReinfLocal servico(opcoes);
        servico.fIniciar();
        // Only the delayed answer is waited for briefly: the other faults answer at once,
        // and a short limit on them would fail on a busy machine.
        TCliente cliente = fClienteA1();
        // With 300 ms against a 20 s delay, curl gives up with CURLE_OPERATION_TIMEDOUT, which the
        // Atraso case expects.
        if (c.falha == TFalha::Atraso)
            cliente.tempoMs = 300;
        c.conferir(fPostar(servico.fUrlBase() + CaminhoConsulta, AcaoConsulta, fConsulta(), cliente));
        // Stopping lets a delayed answer go at once.
        servico.fParar();
    }
}

TEST(ServicoReinfFalhas, SomenteTls12)
{
    TCliente tls13 = fClienteA1();
    // Asks for TLS 1.3 or later; a normal service accepts it, while one limited to 1.2 must not.
    tls13.versaoTls = CURL_SSLVERSION_TLSv1_3;
    TCliente tls12 = fClienteA1();
    // OR-ing a minimum with a maximum version pins libcurl to exactly TLS 1.2; the 1.0 client
    // below is pinned the same way.
    tls12.versaoTls = long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2);
    TCliente tls10 = fClienteA1();
    tls10.versaoTls = long(CURL_SSLVERSION_TLSv1_0) | long(CURL_SSLVERSION_MAX_TLSv1_0);

    ServicoReinf::ServicoReinfLocal normal(fOpcoes());
    normal.fIniciar();
    EXPECT_TRUE(fRespondeConsulta(normal, tls13));
    EXPECT_TRUE(fRespondeConsulta(normal, tls12));
    // The normal service accepts 1.2 and 1.3 but refuses a client pinned to 1.0.
    EXPECT_FALSE(fRespondeConsulta(normal, tls10));

    ServicoReinf::OpcoesServico opcoes = fOpcoes();
    opcoes.falhas = {ServicoReinf::TFalha::Tls12};
    ServicoReinf::ServicoReinfLocal so12(opcoes);
    so12.fIniciar();
    EXPECT_FALSE(fRespondeConsulta(so12, tls13));
    EXPECT_TRUE(fRespondeConsulta(so12, tls12));
    // The client as fClienteA1 sets it up still gets through when the service offers only 1.2.
    EXPECT_TRUE(fRespondeConsulta(so12, fClienteA1()));
    EXPECT_FALSE(fRespondeConsulta(so12, tls10));
}

TEST(ServicoReinfOpcoes, LinhaDeComando)
{
    using ServicoReinf::OpcoesServico;
    // --certificados names a directory and expands to servico.crt, servico.key and ca.crt inside
    // it. --falha takes a comma-separated list, which becomes a set.
    const OpcoesServico o = OpcoesServico::fLer({"--certificados", "/c", "--porta", "8443", "--estado", "/e.json",
                                                 "--falha", "atraso,tls12", "--atraso-ms", "250"});
    EXPECT_EQ(o.certificado, "/c/servico.crt");
    EXPECT_EQ(o.chave, "/c/servico.key");
    EXPECT_EQ(o.ca, "/c/ca.crt");
    EXPECT_EQ(o.porta, 8443);
    EXPECT_EQ(o.estado, "/e.json");
    EXPECT_EQ(o.falhas, (std::set<ServicoReinf::TFalha>{ServicoReinf::TFalha::Atraso, ServicoReinf::TFalha::Tls12}));
    EXPECT_EQ(o.atrasoMs, 250);
    // Each of these is refused with invalid_argument: no --certificados, a port above 65535,
    // --porta with no value, an unknown fault name, and an unknown option.
    const std::vector<std::vector<std::string>> erradas{
        {"--porta", "8443"},
        {"--certificados", "/c", "--porta", "70000"},
        {"--certificados", "/c", "--porta"},
        {"--certificados", "/c", "--falha", "raio"},
        {"--certificados", "/c", "--outra", "1"},
    };
    // args.front() tells which case failed.
    for (const auto &args : erradas)
        EXPECT_THROW(OpcoesServico::fLer(args), std::invalid_argument) << args.front();
}

TEST(ServicoReinfPrograma, IniciaImprimeAPortaEParaComSigterm)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    QTemporaryDir pasta;
    QProcess programa;
    // Port 0 lets the program choose a free port, which it prints on a porta= line.
    programa.start(QStringLiteral(CORVEX_REINF_SERVICO_EXE),
                   {QStringLiteral("--certificados"), c.pasta, QStringLiteral("--porta"), QStringLiteral("0"),
                    QStringLiteral("--estado"), pasta.path() + QStringLiteral("/estado.json")});
    ASSERT_TRUE(programa.waitForStarted());
    QByteArray saida;
    // Reads until the url= line arrives, taking the porta= line to come first; each wait allows 30
    // s for a slow start.
    while (!saida.contains("url=") && programa.waitForReadyRead(30000))
        saida += programa.readAllStandardOutput();
    // Cuts the text from "porta=" up to the next newline. mid(6) skips the six characters of
    // "porta=", so "porta=8443" gives 8443.
    const QByteArray linha = saida.mid(saida.indexOf("porta="), saida.indexOf('\n', saida.indexOf("porta=")) - saida.indexOf("porta="));
    const int porta = linha.mid(6).toInt();
    ASSERT_GT(porta, 0) << saida.constData() << programa.readAllStandardError().constData();
    const TResposta r = fPostar("https://127.0.0.1:" + std::to_string(porta) + CaminhoConsulta, AcaoConsulta, fConsulta());
    EXPECT_EQ(r.status, 200) << r.erro;
    // terminate() sends SIGTERM, and the program must then end normally with code 0.
    programa.terminate();
    ASSERT_TRUE(programa.waitForFinished(30000));
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0);

    QProcess errado;
    // A non-numeric port with no certificates is a usage error: exit code 2 and the usage text on
    // stderr.
    errado.start(QStringLiteral(CORVEX_REINF_SERVICO_EXE), {QStringLiteral("--porta"), QStringLiteral("x")});
    ASSERT_TRUE(errado.waitForFinished(30000));
    EXPECT_EQ(errado.exitCode(), 2);
    EXPECT_TRUE(errado.readAllStandardError().contains("uso:"));
}

// A batch cut at many places, or with bytes changed, is answered (an HTTP status, a
// refusal or a return) and never takes the service down.
TEST(ServicoReinfTransporte, LoteCortadoOuAlteradoNuncaDerrubaOServico)
{
    ServicoReinf::ServicoReinfLocal servico(fOpcoes());
    servico.fIniciar();
    FabricaEventos f;
    const std::string envelope = fEnvelopeLote(fLote("1_03_02", {f.fR1000(), f.fR2010("2018-05", "22333444000150", "10,00", "1,10")}));
    std::vector<std::string> estragados;
    // About 25 evenly spaced cuts: for a 5000-byte envelope the step is 200, giving cuts at 1,
    // 201, ..., 4801.
    for (size_t corte = 1; corte < envelope.size(); corte += envelope.size() / 25)
        estragados.push_back(envelope.substr(0, corte));
    // At about 25 positions from 7 on, each of five characters that break XML or UTF-8 replaces
    // the byte there, with one change per copy.
    for (size_t pos = 7; pos < envelope.size(); pos += envelope.size() / 25) {
        for (const char troca : {'<', '&', '\0', '\xff', '"'}) {
            std::string s = envelope;
            s[pos] = troca;
            estragados.push_back(s);
        }
    }
    for (const std::string &corpo : estragados) {
        const TResposta r = fPostar(servico.fUrlBase() + CaminhoLote, AcaoLote, corpo);
        // Every damaged body must still get an HTTP answer. A dropped connection stops the test at
        // once, since the service may be down for every later post.
        ASSERT_EQ(r.codigoCurl, CURLE_OK) << r.erro;
        // Refusals may come as 400 or as a 500 fault; any other status fails.
        EXPECT_TRUE(r.status == 200 || r.status == 400 || r.status == 500) << r.status;
        // A 200 is a batch return, which must parse and validate against the 1.03.02 return schema
        // even when its events were broken.
        if (r.status == 200) {
            const Retorno ret(r.corpo, "ReceberLoteEventos");
            ASSERT_TRUE(ret.fLido());
            EXPECT_EQ(fErrosSchema(ret.fTexto(), "retornoLoteEventos-v1_03_02.xsd"), "") << ret.fTexto();
        }
    }
    // The service still answers a query after all the damaged batches.
    EXPECT_TRUE(fRespondeConsulta(servico));
}
