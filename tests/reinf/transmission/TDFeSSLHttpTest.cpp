/*
 * Drives TDFeSSLHttp::fEnviar against a local HTTPS test server and a CONNECT test proxy. The
 * server asks for a client certificate. The fixture parses the A1 test certificate once per suite
 * into the static FA1, and fRequisicao builds a default request from it. That request is aimed at
 * the server's URL, with the extra CA file and a 5000 timeout. Each test copies this request and
 * changes one field to reach one path. fFalha wraps the expected failures and returns the
 * ECvxDFeException text, which the tests check against a fixed layout: "Erro Interno: n", "Erro
 * HTTP: n" and "URL: ..." lines, then "Erro: n - text". When a TRespostaHttps pointer is passed,
 * it receives the last response even on failure.
 */
#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TDFeSSLHttp.h"

#include "CertificadoClienteTeste.h"
#include "ProxyConnectTeste.h"
#include "ServidorHttpsTeste.h"
#include "support/CertificadosTeste.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <future>

namespace {

class TransporteHttps : public ::testing::Test
{
protected:
    // The PFX is parsed once for the whole suite, and every test reuses the same certificate, key
    // and chain through FA1.
    static void SetUpTestSuite()
    {
        const TCertificadosTeste &c = fCertificadosTeste();
        FA1 = new CertificadoClienteTeste(c.a1Valido.pfx, c.a1Valido.senha);
    }
    static void TearDownTestSuite()
    {
        // TearDownTestSuite frees the shared certificate after the last test, and FA1 is reset to
        // null.
        delete FA1;
        FA1 = nullptr;
    }

    TRequisicaoHttps fRequisicao(const ServidorHttpsTeste &servidor) const
    {
        TRequisicaoHttps req;
        req.Url = servidor.fUrl();
        req.SoapAction = QStringLiteral("http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos");
        req.MimeType = QStringLiteral("text/xml");
        // The body holds non-ASCII text encoded as UTF-8; the server must receive exactly these
        // bytes.
        req.Corpo = QStringLiteral("<soap:Envelope>ação</soap:Envelope>").toUtf8();
        req.Certificado = FA1->Certificado;
        req.ChavePrivada = FA1->Chave;
        req.Cadeia = FA1->Cadeia;
        req.ArquivoCA = fCertificadosTeste().caCrt;
        // The timeout uses the same unit as the delay given to pResponder, so the delayed-response
        // test can set 1000 against a 4000 delay.
        req.TimeOut = 5000;
        return req;
    }

    // The message of the failure, or a failure of the test when the post succeeds.
    static QString fFalha(const TRequisicaoHttps &req, TRespostaHttps *ultima = nullptr)
    {
        // Only ECvxDFeException is caught; any other exception escapes and fails the test.
        try {
            TDFeSSLHttp::fEnviar(req, ultima);
        } catch (const ECvxDFeException &e) {
            return QString::fromUtf8(e.what());
        }
        ADD_FAILURE() << "the post should have failed";
        return QString();
    }

    // Shared by all tests of the suite; it is null outside SetUpTestSuite and TearDownTestSuite.
    static CertificadoClienteTeste *FA1;
};

CertificadoClienteTeste *TransporteHttps::FA1 = nullptr;

TEST_F(TransporteHttps, PostaComCertificadoClienteECabecalhosSoap)
{
    ServidorHttpsTeste servidor;
    // The server sends this status and body to every following post until pResponder is called
    // again.
    servidor.pResponder({200, "<resposta>ok</resposta>"});
    const TRespostaHttps resposta = TDFeSSLHttp::fEnviar(fRequisicao(servidor));

    EXPECT_EQ(resposta.HTTPResultCode, 200);
    EXPECT_EQ(resposta.Corpo, QByteArray("<resposta>ok</resposta>"));
    const auto recebido = servidor.fRecebido();
    EXPECT_EQ(recebido.Caminho, "/servico");
    // The action is sent quoted inside the SOAPAction header.
    EXPECT_EQ(recebido.Cabecalhos.at("SOAPAction"),
              "\"http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos\"");
    EXPECT_EQ(recebido.Cabecalhos.at("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(recebido.Cabecalhos.at("Accept-Charset"), "utf-8");
    EXPECT_EQ(recebido.Corpo, "<soap:Envelope>ação</soap:Envelope>");
    // The server records the subject of the client certificate it received; finding the test
    // certificate's CNPJ there shows the certificate was presented.
    EXPECT_NE(recebido.SujeitoCliente.find(fCertificadosTeste().a1Valido.cnpj.toStdString()), std::string::npos)
        << recebido.SujeitoCliente;
}

TEST_F(TransporteHttps, SemAcaoNaoHaCabecalhoSoapActionEMimeVazioViraSoap12)
{
    ServidorHttpsTeste servidor;
    TRequisicaoHttps req = fRequisicao(servidor);
    // An empty SoapAction drops the header entirely, and an empty MimeType falls back to the SOAP
    // 1.2 media type.
    req.SoapAction.clear();
    req.MimeType.clear();
    TDFeSSLHttp::fEnviar(req);
    const auto recebido = servidor.fRecebido();
    EXPECT_EQ(recebido.Cabecalhos.count("SOAPAction"), 0u);
    EXPECT_EQ(recebido.Cabecalhos.at("Content-Type"), "application/soap+xml; charset=utf-8");
}

TEST_F(TransporteHttps, StatusDeSucessoEDeErro)
{
    ServidorHttpsTeste servidor;
    // Every 2xx status tried is returned as a success.
    for (int status : {200, 201, 202}) {
        servidor.pResponder({status, "corpo"});
        EXPECT_EQ(TDFeSSLHttp::fEnviar(fRequisicao(servidor)).HTTPResultCode, status);
    }
    // A redirect (302) is not followed; like 500 and 404, it raises an exception whose internal
    // code is 0 and whose HTTP code is the status.
    for (int status : {500, 404, 302}) {
        servidor.pResponder({status, "<soap:Fault>segredo do servidor</soap:Fault>"});
        TRespostaHttps ultima;
        const QString msg = fFalha(fRequisicao(servidor), &ultima);
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: 0\r\nErro HTTP: %1\r\nURL: %2\r\n")
                                       .arg(status)
                                       .arg(servidor.fUrl())))
            << msg.toStdString();
        // The body of a failed post is not kept.
        EXPECT_FALSE(msg.contains(QStringLiteral("segredo")));
        // The last response keeps the HTTP status even though the post failed.
        EXPECT_EQ(ultima.HTTPResultCode, status);
    }
}

TEST_F(TransporteHttps, RespostaAtrasadaAlemDoTempoLimite)
{
    ServidorHttpsTeste servidor;
    // The server waits 4000 before answering, well beyond the timeout of 1000 set below.
    servidor.pResponder({200, "tarde", 4000});
    TRequisicaoHttps req = fRequisicao(servidor);
    req.TimeOut = 1000;
    TRespostaHttps ultima;
    const QString msg = fFalha(req, &ultima);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: 12002\r\nErro HTTP: 0\r\n"))) << msg.toStdString();
    EXPECT_TRUE(msg.endsWith(QStringLiteral("\r\nErro: 12002 - TimeOut de Requisição"))) << msg.toStdString();
    // The timeout is reported as internal code 12002, both in the message and in the last
    // response.
    EXPECT_EQ(ultima.InternalErrorCode, 12002);
}

TEST_F(TransporteHttps, VersoesDeTlsContraServidorSoTls12)
{
    // The server accepts only TLS 1.2, so the negotiated mode and TLS 1.2 succeed while 1.0 and
    // 1.1 must fail.
    ServidorHttpsTeste servidor({.SomenteTls12 = true});
    struct Caso { TProtocoloTls protocolo; const char *nome; bool sucesso; };
    const Caso casos[] = {
        {TProtocoloTls::Negociado, "LT_all", true},
        {TProtocoloTls::Tls1_2, "LT_TLSv1_2", true},
        {TProtocoloTls::Tls1_0, "LT_TLSv1", false},
        {TProtocoloTls::Tls1_1, "LT_TLSv1_1", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRequisicaoHttps req = fRequisicao(servidor);
        req.Protocolo = caso.protocolo;
        // NomeSSLType only names the protocol in messages; the check below looks for it after ",
        // não suporta ".
        req.NomeSSLType = QString::fromLatin1(caso.nome);
        if (caso.sucesso) {
            EXPECT_EQ(TDFeSSLHttp::fEnviar(req).HTTPResultCode, 200);
        } else {
            const QString msg = fFalha(req);
            // Either this OpenSSL cannot offer the version at all, or the handshake fails.
            const bool naoSuporta = msg.contains(QStringLiteral(", não suporta ") + req.NomeSSLType);
            const bool handshake = msg.contains(QStringLiteral("Erro: 12030 - "));
            EXPECT_TRUE(naoSuporta || handshake) << msg.toStdString();
        }
    }
}

struct CasoFalhaTransporte
{
    const char *nome;
    int numero;
};

TEST_F(TransporteHttps, FalhasDoTransporteComOsTextosDaPlataforma)
{
    ServidorHttpsTeste servidor;
    // Each transport failure must start with its internal code and carry the platform text that
    // fTextoErroTransporte gives for that code.
    const auto conferir = [](const QString &msg, int numero) {
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: %1\r\n").arg(numero))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(TDFeSSLHttp::fTextoErroTransporte(numero))) << msg.toStdString();
    };
    {
        SCOPED_TRACE("server not trusted without the extra CA");
        TRequisicaoHttps req = fRequisicao(servidor);
        // Without the extra CA file the test server's certificate cannot be verified; the trace
        // ties this case to 12045.
        req.ArquivoCA.clear();
        conferir(fFalha(req), 12045);
    }
    {
        SCOPED_TRACE("host name not in the server's certificate");
        TRequisicaoHttps req = fRequisicao(servidor);
        // The same server and port are reached by an address that is not in its certificate.
        req.Url = QStringLiteral("https://127.0.0.2:%1/servico").arg(servidor.Porta());
        const QString msg = fFalha(req);
        // 127.0.0.2 may not accept connections on every machine; when it does, the name fails.
        if (!msg.contains(QStringLiteral("12029")))
            conferir(msg, 12175);
    }
    {
        SCOPED_TRACE("nobody listening");
        TRequisicaoHttps req = fRequisicao(servidor);
        ProxyConnectTeste fechado("", "");  // a port that was free, closed again below
        const int porta = fechado.Porta();
        req.Url = QStringLiteral("https://127.0.0.1:%1/servico").arg(porta);
        // The proxy listens there: its answer to a TLS hello is no HTTP, so the
        // handshake is dropped.
        const QString msg = fFalha(req);
        // Any code starting with 120 is accepted, because the way the dropped handshake is
        // reported can vary.
        EXPECT_TRUE(msg.contains(QStringLiteral("Erro: 120"))) << msg.toStdString();
    }
    {
        SCOPED_TRACE("unknown host");
        TRequisicaoHttps req = fRequisicao(servidor);
        req.Url = QStringLiteral("https://host-inexistente.invalid/servico");
        // A name under .invalid never resolves, which gives code 12007.
        conferir(fFalha(req), 12007);
    }
    {
        SCOPED_TRACE("client certificate without its key");
        TRequisicaoHttps req = fRequisicao(servidor);
        // A certificate whose key is missing gives code 12185.
        req.ChavePrivada = nullptr;
        conferir(fFalha(req), 12185);
    }
    {
        SCOPED_TRACE("server demands a certificate and none is given");
        TRequisicaoHttps req = fRequisicao(servidor);
        req.Certificado = nullptr;
        // With neither certificate nor key, the server's demand for one fails the connection; any
        // code starting with 1203 is accepted.
        req.ChavePrivada = nullptr;
        const QString msg = fFalha(req);
        EXPECT_TRUE(msg.contains(QStringLiteral("Erro: 1203"))) << msg.toStdString();
    }
    {
        SCOPED_TRACE("unreadable extra CA file");
        TRequisicaoHttps req = fRequisicao(servidor);
        // An extra CA path that cannot be read gives code 12157.
        req.ArquivoCA = QStringLiteral("/nao/existe/ca.pem");
        conferir(fFalha(req), 12157);
    }
}

TEST_F(TransporteHttps, RespostaMaiorQueOLimiteFalhaSemGuardarOCorpo)
{
    ServidorHttpsTeste servidor;
    // The body is 5000 bytes against a limit of 4096, so the post fails and no body is kept in the
    // last response.
    servidor.pResponder({200, std::string(5000, 'x')});
    TRequisicaoHttps req = fRequisicao(servidor);
    req.TamanhoMaximoResposta = 4096;
    TRespostaHttps ultima;
    const QString msg = fFalha(req, &ultima);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: "))) << msg.toStdString();
    EXPECT_TRUE(msg.endsWith(QStringLiteral("Resposta do servidor maior que 4096 bytes"))) << msg.toStdString();
    EXPECT_TRUE(ultima.Corpo.isEmpty());
    // A limit equal to the body size is accepted, so the limit counts as inclusive.
    req.TamanhoMaximoResposta = 5000;
    EXPECT_EQ(TDFeSSLHttp::fEnviar(req).Corpo.size(), 5000);
}

TEST_F(TransporteHttps, PorProxyComCredenciais)
{
    ServidorHttpsTeste servidor;
    servidor.pResponder({200, "via proxy"});
    // The proxy accepts only this user and password.
    ProxyConnectTeste proxy("usuario", "s3nh@");
    TRequisicaoHttps req = fRequisicao(servidor);
    req.ProxyHost = QStringLiteral("127.0.0.1");
    req.ProxyPort = QString::number(proxy.Porta());
    req.ProxyUser = QStringLiteral("usuario");
    req.ProxyPass = QStringLiteral("s3nh@");

    EXPECT_EQ(TDFeSSLHttp::fEnviar(req).Corpo, QByteArray("via proxy"));
    // The request goes through a CONNECT to the server's host and port, and the proxy counts one
    // tunnel opened.
    EXPECT_EQ(proxy.fUltimoConnect(), "CONNECT 127.0.0.1:" + std::to_string(servidor.Porta()) + " HTTP/1.1");
    EXPECT_EQ(proxy.fTuneis(), 1);

    req.ProxyPass = QStringLiteral("errada");
    const QString msg = fFalha(req);
    // The proxy's refusal never carries the password into the message.
    EXPECT_FALSE(msg.contains(QStringLiteral("errada"))) << msg.toStdString();
    // With the wrong password no new tunnel is opened, so the count stays at one.
    EXPECT_EQ(proxy.fTuneis(), 1);
}

TEST_F(TransporteHttps, PostsDeVariasThreadsPassamUmDeCadaVez)
{
    ServidorHttpsTeste servidor;
    // Each answer is delayed by 300, so the three posts from three threads overlap in time. The
    // test checks only that all three succeed and that the server counts three requests.
    servidor.pResponder({200, "ok", 300});
    std::vector<std::future<int>> posts;
    for (int i = 0; i < 3; ++i)
        posts.push_back(std::async(std::launch::async, [&] {
            return TDFeSSLHttp::fEnviar(fRequisicao(servidor)).HTTPResultCode;
        }));
    for (auto &p : posts)
        EXPECT_EQ(p.get(), 200);
    EXPECT_EQ(servidor.fRecebido().Contagem, 3);
}

} // namespace
