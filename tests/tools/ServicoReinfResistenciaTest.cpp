// The local service cannot be stalled, flooded or left running: bodies it would have to
// read past its limit are refused from their headers, idle clients do not take its
// workers, a second service cannot share its port and a signal ends it at any moment.
#include "ApoioServicoReinf.h"

#include "tools/reinf-service/ServicoReinfLocal.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

using namespace ApoioServico;

namespace {

const char *CaminhoConsulta = "/WsREINF/ConsultasReinf.svc";

std::string fConsulta() { return fEnvelopeConsulta("1", "11222333", "1.2.201805." + std::string(38, '1')); }

int fConectar(int porta)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(static_cast<uint16_t>(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST(ServicoReinfResistencia, CorposRecusadosPelosCabecalhos)
{
    ServicoReinf::OpcoesServico opcoes = fOpcoes();
    opcoes.limiteCorpo = 64 * 1024;
    ServicoReinf::ServicoReinfLocal servico(opcoes);
    servico.fIniciar();
    struct TCaso
    {
        const char *nome;
        std::vector<std::string> cabecalhos;
        std::string tipo;
        long status;
    };
    const std::vector<TCaso> casos{
        {"em partes", {"Transfer-Encoding: chunked"}, "text/xml; charset=utf-8", 413},
        {"comprimido", {"Content-Encoding: gzip"}, "text/xml; charset=utf-8", 415},
        {"tamanho negativo", {"Content-Length: -1"}, "text/xml; charset=utf-8", 400},
        {"tamanho que não é número", {"Content-Length: 12abc"}, "text/xml; charset=utf-8", 400},
        {"tamanho além do limite", {"Content-Length: 999999999999"}, "text/xml; charset=utf-8", 413},
        {"tipo parecido com xml", {}, "text/xmlx", 415},
        {"xml de aplicação", {}, "application/xml", 415},
        {"tipo aceito", {}, "text/xml;charset=UTF-8", 200},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        TCliente cliente = fClienteA1();
        cliente.cabecalhos = c.cabecalhos;
        // Well under the read timeout the service had: a refusal comes from the headers.
        cliente.tempoMs = 10000;
        const TResposta r = fPostar(servico.fUrlBase() + CaminhoConsulta, AcaoConsulta, fConsulta(), cliente, c.tipo);
        EXPECT_EQ(r.status, c.status) << r.erro << r.corpo;
    }
}

TEST(ServicoReinfResistencia, ClientesParadosNaoOcupamTodosOsTrabalhadores)
{
    ServicoReinf::ServicoReinfLocal servico(fOpcoes());
    const int porta = servico.fIniciar();
    std::vector<int> parados;
    for (int i = 0; i < 12; ++i)
        parados.push_back(fConectar(porta));
    TCliente cliente = fClienteA1();
    cliente.tempoMs = 8000;
    const TResposta r = fPostar(servico.fUrlBase() + CaminhoConsulta, AcaoConsulta, fConsulta(), cliente);
    EXPECT_EQ(r.status, 200) << r.erro;
    for (int fd : parados)
        ::close(fd);
}

TEST(ServicoReinfResistencia, PortaEmUsoNaoECompartilhada)
{
    ServicoReinf::ServicoReinfLocal primeiro(fOpcoes());
    ServicoReinf::OpcoesServico opcoes = fOpcoes();
    opcoes.porta = primeiro.fIniciar();
    ServicoReinf::ServicoReinfLocal segundo(opcoes);
    try {
        segundo.fIniciar();
        ADD_FAILURE() << "o segundo serviço tomou a porta " << opcoes.porta;
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("em uso"), std::string::npos) << e.what();
    }
}

TEST(ServicoReinfResistencia, SinalLogoDepoisDeIniciarEncerraOPrograma)
{
    const ServicoReinf::OpcoesServico o = fOpcoes();
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        for (int sinal : {SIGTERM, SIGINT}) {
            QProcess programa;
            programa.start(QStringLiteral(CORVEX_REINF_SERVICO_EXE),
                           {QStringLiteral("--certificado"), QString::fromStdString(o.certificado), QStringLiteral("--chave"),
                            QString::fromStdString(o.chave), QStringLiteral("--ca"), QString::fromStdString(o.ca),
                            QStringLiteral("--schemas"), QString::fromStdString(o.schemas)});
            ASSERT_TRUE(programa.waitForStarted());
            while (!programa.canReadLine() && programa.waitForReadyRead(10000)) {
            }
            ASSERT_TRUE(programa.readLine().startsWith("porta=")) << programa.readAllStandardError().toStdString();
            ::kill(static_cast<pid_t>(programa.processId()), sinal);
            const bool terminou = programa.waitForFinished(10000);
            EXPECT_TRUE(terminou) << "tentativa " << tentativa << ", sinal " << sinal;
            if (!terminou) {
                programa.kill();
                programa.waitForFinished();
            }
        }
    }
}
