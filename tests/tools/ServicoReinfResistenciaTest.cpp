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

#include <poll.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <thread>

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

// A client that starts a TLS handshake (the header of a 512-byte record) and then sends
// one byte of it every `intervalo`, until the service drops it, `parar` is set or
// `limite` passes. Returns how long the service kept it, or nothing when it never
// dropped it.
std::optional<std::chrono::milliseconds> fGotejar(int porta, std::chrono::milliseconds intervalo,
                                                  std::chrono::milliseconds limite,
                                                  const std::atomic<bool> *parar = nullptr)
{
    using Relogio = std::chrono::steady_clock;
    const int fd = fConectar(porta);
    if (fd < 0)
        return std::chrono::milliseconds(0);
    const auto inicio = Relogio::now();
    const unsigned char cabecalho[] = {0x16, 0x03, 0x01, 0x02, 0x00};
    bool derrubado = ::send(fd, cabecalho, sizeof cabecalho, MSG_NOSIGNAL) != sizeof cabecalho;
    while (!derrubado && Relogio::now() - inicio < limite && !(parar && *parar)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(intervalo.count())) > 0) {
            char lixo[64];
            derrubado = ::recv(fd, lixo, sizeof lixo, 0) <= 0;
        } else {
            const unsigned char um = 1;
            derrubado = ::send(fd, &um, 1, MSG_NOSIGNAL) != 1;
        }
    }
    ::close(fd);
    if (!derrubado)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio);
}

QStringList fArgumentosPrograma(const ServicoReinf::OpcoesServico &o)
{
    return {QStringLiteral("--certificado"), QString::fromStdString(o.certificado), QStringLiteral("--chave"),
            QString::fromStdString(o.chave),  QStringLiteral("--ca"),             QString::fromStdString(o.ca),
            QStringLiteral("--schemas"),      QString::fromStdString(o.schemas)};
}

} // namespace

TEST(ServicoReinfResistencia, ClienteQueGotejaEDerrubadoNoPrazo)
{
    using namespace std::chrono_literals;
    ServicoReinf::OpcoesServico opcoes = fOpcoes();
    opcoes.prazoPedidoMs = 2000;
    ServicoReinf::ServicoReinfLocal servico(opcoes);
    const int porta = servico.fIniciar();
    // One byte a second never lets a single read time out; only a deadline for the
    // whole handshake and request drops it.
    const auto mantido = fGotejar(porta, 1s, 15s);
    ASSERT_TRUE(mantido.has_value()) << "o serviço manteve por 15 s um cliente que envia um byte por segundo";
    EXPECT_GE(mantido->count(), 1500);
    EXPECT_LE(mantido->count(), 5000);
    // The worker it held is free again and the service answers.
    const TResposta r = fPostar(servico.fUrlBase() + CaminhoConsulta, AcaoConsulta, fConsulta());
    EXPECT_EQ(r.status, 200) << r.erro;
}

TEST(ServicoReinfResistencia, SinalDuranteUmPedidoEncerraOPrograma)
{
    using namespace std::chrono_literals;
    for (int sinal : {SIGTERM, SIGINT}) {
        QProcess programa;
        programa.start(QStringLiteral(CORVEX_REINF_SERVICO_EXE), fArgumentosPrograma(fOpcoes()));
        ASSERT_TRUE(programa.waitForStarted());
        while (!programa.canReadLine() && programa.waitForReadyRead(10000)) {
        }
        const QByteArray linha = programa.readLine().trimmed();
        ASSERT_TRUE(linha.startsWith("porta=")) << programa.readAllStandardError().toStdString();
        const int porta = linha.mid(6).toInt();
        // A client in the middle of its handshake, still sending, well inside the
        // service's own deadline for it.
        std::atomic<bool> parar{false};
        std::thread cliente([porta, &parar] { (void)fGotejar(porta, 200ms, 30s, &parar); });
        std::this_thread::sleep_for(600ms);
        ::kill(static_cast<pid_t>(programa.processId()), sinal);
        const bool terminou = programa.waitForFinished(3000);
        parar = true;
        cliente.join();
        EXPECT_TRUE(terminou) << "sinal " << sinal;
        if (!terminou) {
            programa.kill();
            programa.waitForFinished();
        } else {
            EXPECT_EQ(programa.exitCode(), 0);
        }
    }
}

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
            programa.start(QStringLiteral(CORVEX_REINF_SERVICO_EXE), fArgumentosPrograma(o));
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
