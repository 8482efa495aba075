#include "ServicoReinfLocal.h"

#include "ApiRestReinf.h"
#include "AssinaturaXml.h"
#include "CatalogoSchemas.h"
#include "EnvelopeSoap.h"
#include "EstadoReinf.h"
#include "ProcessadorReinf.h"
#include "VigiaConexoes.h"
#include "XmlSeguro.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace ServicoReinf {

namespace {

constexpr const char *TipoXml = "text/xml; charset=utf-8";
constexpr time_t TempoLeituraSegundos = 5;
constexpr size_t Trabalhadores = 64;

struct TRota
{
    const char *caminho;
    bool lote;
    const char *versao;  // answers whose version the request does not tell
};

// The paths of the built-in endpoint table: without "/WsREINF" for layout 1.3, with it
// for 1.32.
constexpr TRota Rotas[] = {
    {"/RecepcaoLoteReinf.svc", true, "1_03_00"},
    {"/WsREINF/RecepcaoLoteReinf.svc", true, "1_03_02"},
    {"/ConsultasReinf.svc", false, "1_03_00"},
    {"/WsREINF/ConsultasReinf.svc", false, "1_03_02"},
};

std::string fErroOpenSsl()
{
    const unsigned long e = ERR_get_error();
    if (!e)
        return {};
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

// The CNPJ of an ICP-Brasil style subject ("CN=NAME:CNPJ"), from the client's certificate.
std::string fTransmissor(const httplib::Request &req)
{
    if (!req.ssl)
        return {};
    X509 *cert = SSL_get1_peer_certificate(req.ssl);
    if (!cert)
        return {};
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn - 1);
    X509_free(cert);
    const std::string nome = cn;
    const auto doisPontos = nome.rfind(':');
    std::string digitos;
    for (char c : doisPontos == std::string::npos ? std::string() : nome.substr(doisPontos + 1))
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

std::string fAcaoSoap(std::string acao)
{
    auto branco = [](unsigned char c) { return c == ' ' || c == '\t'; };
    while (!acao.empty() && branco(acao.back()))
        acao.pop_back();
    acao.erase(acao.begin(), std::find_if_not(acao.begin(), acao.end(), branco));
    if (acao.size() >= 2 && acao.front() == '"' && acao.back() == '"')
        acao = acao.substr(1, acao.size() - 2);
    return acao;
}

void fResponder(httplib::Response &res, int status, const std::string &corpo)
{
    res.status = status;
    res.set_content(corpo, TipoXml);
}

std::string fMinusculas(std::string texto)
{
    std::transform(texto.begin(), texto.end(), texto.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return texto;
}

bool fPortaEmUso(int porta)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(static_cast<uint16_t>(porta));
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool emUso = ::bind(fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return emUso;
}

// Refuses, from the headers alone, a body the service would have to read past its
// limit or expand to learn its size: chunked or compressed bodies, a length that is
// missing, malformed or too big. Nothing of such a body is read.
bool fRecusarCorpo(const httplib::Request &req, httplib::Response &res, size_t limite)
{
    const auto recusar = [&res](int status, const std::string &motivo) {
        fResponder(res, status, fFalhaSoap("s:Client", motivo));
        res.set_header("Connection", "close");
        return true;
    };
    if (req.has_header("Transfer-Encoding"))
        return recusar(413, "O corpo deve ter o tamanho informado em Content-Length, de até " + std::to_string(limite)
                                + " bytes.");
    const std::string codificacao = fMinusculas(req.get_header_value("Content-Encoding"));
    if (!codificacao.empty() && codificacao != "identity")
        return recusar(415, "Codificação de conteúdo não aceita: " + codificacao);
    if (req.method != "POST")
        return false;
    if (!req.has_header("Content-Length"))
        return recusar(411, "Informe o tamanho do corpo em Content-Length.");
    const std::string tamanho = req.get_header_value("Content-Length");
    if (req.get_header_value_count("Content-Length") != 1 || tamanho.empty() || tamanho.size() > 19
        || !std::all_of(tamanho.begin(), tamanho.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
        return recusar(400, "Content-Length inválido: " + tamanho);
    if (std::stoull(tamanho) > limite)
        return recusar(413, "O corpo tem " + tamanho + " bytes; o limite é " + std::to_string(limite) + ".");
    return false;
}

} // namespace

struct ServicoReinfLocal::Impl
{
    explicit Impl(OpcoesServico o)
        : opcoes(std::move(o)), schemas(opcoes.schemas), verificador(opcoes.ca), assinador(opcoes.chave, opcoes.certificado),
          processador(schemas, verificador, assinador)
    {
        processador.pDefinirRegrasLeiaute(opcoes.regrasLeiaute);
        if (!opcoes.estado.empty())
            estado.fCarregar(opcoes.estado);
        api = std::make_unique<ApiRestReinf>(opcoes, schemas, processador, estado, travaEstado, [this](const EstadoReinf &e) {
            if (!opcoes.estado.empty())
                e.fSalvar(opcoes.estado);
        });
    }

    bool fFalha(TFalha f) const { return opcoes.falhas.count(f) > 0; }
    bool fConfigurarTls(SSL_CTX &ctx);
    void fTratar(const httplib::Request &req, httplib::Response &res, const TRota &rota);
    std::string fResponderLote(xmlNode *operacao, const httplib::Request &req, const TRota &rota, std::string &falha);
    std::string fResponderConsulta(xmlNode *operacao, const TRota &rota);
    void fDerrubar(const httplib::Request &req);
    void fEsperar();

    OpcoesServico opcoes;
    CatalogoSchemas schemas;
    VerificadorAssinatura verificador;
    AssinadorXml assinador;
    ProcessadorReinf processador;
    EstadoReinf estado;
    std::mutex travaEstado;
    std::unique_ptr<ApiRestReinf> api;

    // Declared before the server: the server's connections report to it until freed.
    std::unique_ptr<VigiaConexoes> vigia;
    std::unique_ptr<httplib::SSLServer> servidor;
    std::thread linha;
    int porta = 0;
    std::mutex travaParada;
    std::atomic<std::chrono::steady_clock::rep> tempoAtendendo{0};
    std::condition_variable parada;
    bool parando = false;
};

bool ServicoReinfLocal::Impl::fConfigurarTls(SSL_CTX &ctx)
{
    if (SSL_CTX_use_certificate_chain_file(&ctx, opcoes.certificado.c_str()) != 1
        || SSL_CTX_use_PrivateKey_file(&ctx, opcoes.chave.c_str(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_check_private_key(&ctx) != 1 || SSL_CTX_load_verify_locations(&ctx, opcoes.ca.c_str(), nullptr) != 1)
        return false;
    STACK_OF(X509_NAME) *cas = SSL_load_client_CA_file(opcoes.ca.c_str());
    if (!cas)
        return false;
    SSL_CTX_set_client_CA_list(&ctx, cas);
    // No answer without a client certificate issued by the CA.
    SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    SSL_CTX_set_options(&ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
    vigia->fAnexar(ctx);
    if (fFalha(TFalha::Tls12))
        SSL_CTX_set_max_proto_version(&ctx, TLS1_2_VERSION);
    return true;
}

void ServicoReinfLocal::Impl::fDerrubar(const httplib::Request &req)
{
    // A reset, not a polite close: the client sees the connection die under its request.
    const int fd = req.ssl ? SSL_get_fd(req.ssl) : -1;
    if (fd < 0)
        return;
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::shutdown(fd, SHUT_RDWR);
}

void ServicoReinfLocal::Impl::fEsperar()
{
    std::unique_lock trava(travaParada);
    parada.wait_for(trava, std::chrono::milliseconds(opcoes.atrasoMs), [this] { return parando; });
}

std::string ServicoReinfLocal::Impl::fResponderLote(xmlNode *operacao, const httplib::Request &req, const TRota &rota,
                                                    std::string &falha)
{
    const std::vector<xmlNode *> conteudo = fElementosFilhos(fFilho(operacao, "loteEventos", NsServicoReinf));
    if (conteudo.size() != 1) {
        falha = "loteEventos deve conter um único documento Reinf";
        return {};
    }
    std::lock_guard trava(travaEstado);
    // The batch works on a copy: the state changes only when the whole batch is
    // answered and, with a state file, written.
    EstadoReinf copia = estado;
    std::string retorno = processador.fProcessarLote(conteudo.front(), fTransmissor(req), rota.versao, copia);
    if (!opcoes.estado.empty())
        copia.fSalvar(opcoes.estado);
    estado = std::move(copia);
    return retorno;
}

std::string ServicoReinfLocal::Impl::fResponderConsulta(xmlNode *operacao, const TRota &rota)
{
    const std::string tipo = fTexto(fFilho(operacao, "tipoInscricaoContribuinte", NsServicoReinf));
    const std::string numero = fTexto(fFilho(operacao, "numeroInscricaoContribuinte", NsServicoReinf));
    const std::string protocolo = fTexto(fFilho(operacao, "numeroProtocoloFechamento", NsServicoReinf));
    std::lock_guard trava(travaEstado);
    return processador.fConsultar(tipo, numero, protocolo, rota.versao, estado);
}

void ServicoReinfLocal::Impl::fTratar(const httplib::Request &req, httplib::Response &res, const TRota &rota)
{
    if (fFalha(TFalha::Queda))
        return fDerrubar(req);
    if (fFalha(TFalha::Http500))
        return fResponder(res, 500, fFalhaSoap("s:Server", "O serviço está temporariamente indisponível."));

    // SOAP 1.1 over HTTP, as the tax authority's services take it: text/xml only.
    const std::string tipo = fTipoMidia(req.get_header_value("Content-Type"));
    if (tipo != "text/xml")
        return fResponder(res, 415, fFalhaSoap("s:Client", "Tipo de conteúdo não aceito: " + tipo));
    const std::string esperada = rota.lote ? AcaoReceberLote : AcaoConsultar;
    const std::string acao = fAcaoSoap(req.get_header_value("SOAPAction"));
    if (acao != esperada)
        return fResponder(res, 500, fFalhaSoap("s:Client", "A ação SOAP '" + acao + "' não é aceita neste endereço."));

    std::string erro;
    TDocXml envelope = fLerXml(req.body, erro);
    if (!envelope)
        return fResponder(res, 400, fFalhaSoap("s:Client", "Mensagem SOAP mal formada: " + erro));
    const char *nomeOperacao = rota.lote ? "ReceberLoteEventos" : "ConsultaInformacoesConsolidadas";
    xmlNode *operacao = fOperacaoSoap(envelope.get(), nomeOperacao, erro);
    if (!operacao)
        return fResponder(res, 500, fFalhaSoap("s:Client", erro));

    std::string retorno;
    try {
        retorno = rota.lote ? fResponderLote(operacao, req, rota, erro) : fResponderConsulta(operacao, rota);
    } catch (const std::exception &e) {
        return fResponder(res, 500, fFalhaSoap("s:Server", std::string("Erro interno do serviço: ") + e.what()));
    }
    if (retorno.empty())
        return fResponder(res, 500, fFalhaSoap("s:Client", erro));

    std::string corpo = fEnvelopeResposta(nomeOperacao, retorno, fFalha(TFalha::PrefixoDesconhecido) ? "ns9" : "");
    if (fFalha(TFalha::CorpoMalformado))
        corpo.resize(corpo.size() / 2);
    if (fFalha(TFalha::Atraso))
        fEsperar();
    fResponder(res, 200, corpo);
}

ServicoReinfLocal::ServicoReinfLocal(OpcoesServico opcoes) : FImpl(std::make_unique<Impl>(std::move(opcoes))) {}

ServicoReinfLocal::~ServicoReinfLocal() { fParar(); }

std::chrono::nanoseconds ServicoReinfLocal::fTempoAtendendo() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::duration(FImpl->tempoAtendendo.load()));
}

int ServicoReinfLocal::fIniciar()
{
    Impl &m = *FImpl;
    if (m.servidor)
        return m.porta;
    // Writing to a client that went away must end that answer, not the process.
    std::signal(SIGPIPE, SIG_IGN);
    ERR_clear_error();
    m.vigia = std::make_unique<VigiaConexoes>(std::chrono::milliseconds(m.opcoes.prazoPedidoMs));
    m.servidor = std::make_unique<httplib::SSLServer>([&m](SSL_CTX &ctx) { return m.fConfigurarTls(ctx); });
    if (!m.servidor->is_valid()) {
        const std::string motivo = fErroOpenSsl();
        m.servidor.reset();
        m.vigia.reset();
        throw std::runtime_error("TLS do serviço não pôde ser configurado" + (motivo.empty() ? std::string() : ": " + motivo));
    }
    m.servidor->set_payload_max_length(m.opcoes.limiteCorpo);
    // A client that stops sending gives its worker back within seconds, and there are
    // far more workers than the few a stuck client could hold meanwhile.
    m.servidor->set_read_timeout(TempoLeituraSegundos, 0);
    m.servidor->set_write_timeout(TempoLeituraSegundos, 0);
    m.servidor->set_keep_alive_timeout(TempoLeituraSegundos);
    m.servidor->new_task_queue = [] { return new httplib::ThreadPool(Trabalhadores); };
    // The port is this service's alone: without SO_REUSEPORT a second service cannot
    // bind it and share its connections.
    m.servidor->set_socket_options([](socket_t) {});
    // An answer goes out in more than one write (headers, then body): without this the
    // body waits for the client's delayed acknowledgement of the headers (40 ms here).
    m.servidor->set_tcp_nodelay(true);
    m.servidor->set_pre_routing_handler([&m](const httplib::Request &req, httplib::Response &res) {
        return fRecusarCorpo(req, res, m.opcoes.limiteCorpo) ? httplib::Server::HandlerResponse::Handled
                                                             : httplib::Server::HandlerResponse::Unhandled;
    });
    for (const TRota &rota : Rotas)
        m.servidor->Post(rota.caminho, [&m, &rota](const httplib::Request &req, httplib::Response &res) {
            // The request is in: its answer takes what it takes; the answer's writing
            // and a next request on the connection get a deadline of their own.
            m.vigia->fSemPrazo(req.ssl);
            const auto inicio = std::chrono::steady_clock::now();
            m.fTratar(req, res, rota);
            m.tempoAtendendo += (std::chrono::steady_clock::now() - inicio).count();
            m.vigia->fNovoPrazo(req.ssl);
        });
    // The REST API of the asynchronous batch, both environments on the same paths.
    const auto rest = [&m](auto chamada) {
        return [&m, chamada](const httplib::Request &req, httplib::Response &res) {
            m.vigia->fSemPrazo(req.ssl);
            const auto inicio = std::chrono::steady_clock::now();
            ApiRestReinf::TResposta r;
            try {
                r = chamada(req);
            } catch (const std::exception &e) {
                r = {500, std::string("Erro interno do serviço: ") + e.what()};
            }
            m.tempoAtendendo += (std::chrono::steady_clock::now() - inicio).count();
            res.status = r.status;
            if (r.retryAfter >= 0)
                res.set_header("Retry-After", std::to_string(r.retryAfter));
            res.set_content(r.corpo, "application/xml; charset=utf-8");
            m.vigia->fNovoPrazo(req.ssl);
        };
    };
    m.servidor->Post("/recepcao/lotes", rest([&m](const httplib::Request &req) {
        return m.api->fReceberLote(req.get_header_value("Content-Type"), req.body);
    }));
    m.servidor->Get(R"(/consulta/lotes/([^/]*))",
                    rest([&m](const httplib::Request &req) { return m.api->fConsultarLote(req.matches[1]); }));
    m.servidor->Get(R"(/consulta/reciboevento/(.+))",
                    rest([&m](const httplib::Request &req) { return m.api->fConsultarRecibo(req.matches[1]); }));
    m.servidor->set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        fResponder(res, 500, fFalhaSoap("s:Server", "Erro interno do serviço."));
    });
    m.porta = m.opcoes.porta == 0 ? m.servidor->bind_to_any_port("127.0.0.1")
                                  : (m.servidor->bind_to_port("127.0.0.1", m.opcoes.porta) ? m.opcoes.porta : -1);
    if (m.porta <= 0) {
        m.servidor.reset();
        m.vigia.reset();
        throw std::runtime_error("a porta " + std::to_string(m.opcoes.porta) + " de 127.0.0.1 não pôde ser usada"
                                 + (fPortaEmUso(m.opcoes.porta) ? ": já está em uso" : ""));
    }
    auto terminou = std::make_shared<std::atomic<bool>>(false);
    m.linha = std::thread([&m, terminou] {
        m.servidor->listen_after_bind();
        *terminou = true;
    });
    // Returned only once it is accepting: a stop before that would find nothing to stop
    // and leave the listening thread running.
    while (!m.servidor->is_running() && !*terminou)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m.porta;
}

void ServicoReinfLocal::fParar()
{
    Impl &m = *FImpl;
    if (!m.servidor)
        return;
    {
        std::lock_guard trava(m.travaParada);
        m.parando = true;
    }
    m.parada.notify_all();
    // Every connection ends now: a worker in the middle of a slow client's handshake or
    // request would otherwise keep the stop waiting for it.
    m.vigia->fEncerrarTodas();
    m.servidor->stop();
    if (m.linha.joinable())
        m.linha.join();
    m.servidor.reset();
    m.vigia.reset();
}

int ServicoReinfLocal::Porta() const { return FImpl->porta; }

std::string ServicoReinfLocal::fUrlBase() const { return "https://127.0.0.1:" + std::to_string(FImpl->porta); }

} // namespace ServicoReinf
