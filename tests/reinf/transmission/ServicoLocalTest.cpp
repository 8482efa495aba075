// The services against the project's local Reinf service (tools/reinf-service): real
// batches and queries, the answers read, and its fault modes reaching the caller.
#include "support/QStringGTest.h"
#include "reinf/documents/TevtFechaEvPer.h"
#include "reinf/documents/TevtInfoContri.h"
#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCertificadosConf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "reinf/transmission/TWebServices.h"
#include "reinf/transmission/TWebServicesConf.h"
#include "support/CertificadosTeste.h"
#include "support/ServicoReinfTeste.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using ServicoReinf::TFalha;

namespace {

// The closing's period; the query must bring it back in the R-5011 totals.
const QString PerApur = QStringLiteral("2018-05");

// One component per batch or query, set as the export engine sets it for an A1 file;
// the endpoints come from the service's INI file (no Params).
std::unique_ptr<TCvxReinf> fComponente(const TServicoReinfTeste &servico, const QString &pasta)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    auto reinf = std::make_unique<TCvxReinf>();
    auto &cfg = reinf->Configuracoes();
    // An A1 file through OpenSSL; the A3 test changes the libraries afterwards.
    cfg.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    cfg.Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
    cfg.Geral().SetIdContribuinte(c.a1Valido.cnpj);
    cfg.Geral().SetSalvar(true);
    cfg.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    // The fault cases lower this to 1000 ms.
    cfg.WebServices().SetTimeOut(5000);
    // The saved files land in the temporary folder, where the tests look for the R5001, R5011 and
    // query files.
    cfg.Arquivos().SetSalvar(true);
    cfg.Arquivos().SetPathSalvar(pasta + QLatin1Char('/'));
    cfg.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR "/"));
    // The endpoint INI as a file, as it lies beside the program.
    const QString ini = pasta + QStringLiteral("/CvxReinfServicos.ini");
    // The INI text comes from the test service object and is written beside the other files, then
    // pointed to by IniServicos.
    QFile arquivo(ini);
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(servico.fIniServicos().toUtf8());
    arquivo.close();
    cfg.Arquivos().SetIniServicos(ini);
    cfg.Certificados().SetArquivoPFX(c.a1Valido.pfx);
    cfg.Certificados().SetSenha(c.a1Valido.senha.toUtf8());
    // The test CA file goes straight to the SSL object, not through the settings tree.
    reinf->SSL().setArquivoCA(c.caCrt);
    return reinf;
}

// Adds one R-1000 registration as sequential 1, by default for the A1 certificate's CNPJ; the A3
// test passes the token's CNPJ instead.
void pAdicionarContribuinte(TCvxReinf &reinf, const QString &cnpj = fCertificadosTeste().a1Valido.cnpj)
{
    TevtInfoContri &e = reinf.Eventos().ReinfEventos.R1000.Add().evtInfoContri();
    e.Sequencial = 1;
    e.ModoLancamento = TTipoOperacao::toInclusao;
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = cnpj;
    e.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-01");
    TInfoCadastro &cad = e.infoContribuinte.infoCadastro();
    cad.ClassTrib = TpClassTrib::ct99;
    cad.indEscrituracao = TindEscrituracao::ieObrig;
    cad.Contato.NmCtt = QStringLiteral("Maria da Silva");
    cad.Contato.CpfCtt = QStringLiteral("11144477735");
    cad.Contato.FoneFixo = QStringLiteral("1133334444");
}

// Adds the R-2099 closing for PerApur as sequential 2. Every kind of event is answered no, and
// PerApur is also given as the period without movement.
void pAdicionarFechamento(TCvxReinf &reinf)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    TevtFechaEvPer &e = reinf.Eventos().ReinfEventos.R2099.Add().evtFechaEvPer();
    e.Sequencial = 2;
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.ideEvento.perApur = PerApur;
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = c.a1Valido.cnpj;
    e.ideRespInf.nmResp = QStringLiteral("Maria da Silva");
    e.ideRespInf.cpfResp = QStringLiteral("11144477735");
    e.ideRespInf.telefone = QStringLiteral("1133334444");
    e.infoFech.evtServTm = TtpSimNao::tpNao;
    e.infoFech.evtServPr = TtpSimNao::tpNao;
    e.infoFech.evtAssDespRec = TtpSimNao::tpNao;
    e.infoFech.evtAssDespRep = TtpSimNao::tpNao;
    e.infoFech.evtComProd = TtpSimNao::tpNao;
    e.infoFech.evtCPRB = TtpSimNao::tpNao;
    e.infoFech.evtPgtos = TtpSimNao::tpNao;
    e.infoFech.compSemMovto = PerApur;
}

// Runs a call that must throw a std::exception and returns its what() read as UTF-8. If nothing is
// thrown, the test is marked failed and an empty string comes back, so a following startsWith
// check fails too.
QString fMensagem(const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    ADD_FAILURE() << "the call should have failed";
    return QString();
}

TEST(ServicoLocal, LoteComFechamentoEConsultaDoProtocoloTrazOR5011)
{
    TServicoReinfTeste servico;
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());

    // The batch: the contributor's registration, then the closing of its period.
    QString protocolo;
    {
        auto reinf = fComponente(servico, pasta.path());
        pAdicionarContribuinte(*reinf);
        pAdicionarFechamento(*reinf);
        reinf->AssinarEventos();
        ASSERT_TRUE(reinf->Enviar());
        TRetEnvioLote &ret = reinf->WebServices().EnvioLote.RetEnvioLote();
        // The raw answer is printed when the event count is wrong.
        ASSERT_EQ(ret.evento.Count(), 2) << reinf->WebServices().EnvioLote.RetWS.toStdString();
        for (int i = 0; i < ret.evento.Count(); ++i) {
            const TEvtTotal &recibo = ret.evento[i].evtTotal;
            // The registration is accepted; the closing is accepted for processing (2),
            // its totals answered later to the query of its protocol.
            const bool fechamento = recibo.InfoRecEv.tpEv == QLatin1String("R-2099");
            EXPECT_EQ(recibo.IdeStatus.cdRetorno, fechamento ? QStringLiteral("2") : QStringLiteral("0"))
                << ret.evento[i].ArquivoReinf.toStdString();
            // Each event's R5001 answer is saved under the event's Id.
            EXPECT_TRUE(QFileInfo::exists(pasta.filePath(ret.evento[i].Id + QStringLiteral("-R5001.xml"))));
            if (fechamento)
                protocolo = recibo.InfoRecEv.nrProtEntr;
        }
    }
    // The query below needs the closing's protocol number.
    ASSERT_FALSE(protocolo.isEmpty());

    // The query of that closing, by another component as the query window does it.
    auto reinf = fComponente(servico, pasta.path());
    QList<TEventosReinf> notificacoes;
    // Only the notification type is kept; the query must raise a send and then a return, in that
    // order.
    reinf->OnTransmissaoEventos = [&](const QByteArray &, TEventosReinf tipo) { notificacoes << tipo; };
    ASSERT_TRUE(reinf->Consultar(protocolo));
    TRetConsulta &ret = reinf->WebServices().Consultar.RetConsulta();
    EXPECT_FALSE(ret.evtTotalContrib.Id.isEmpty()) << reinf->WebServices().Consultar.RetWS.toStdString();
    EXPECT_EQ(ret.evtTotalContrib.IdeStatus.cdRetorno, QStringLiteral("0"));
    EXPECT_EQ(ret.evtTotalContrib.IdeEvento.perApur, PerApur);
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(ret.evtTotalContrib.Id + QStringLiteral("-R5011.xml"))));
    // The query's request and answer are saved under fixed names.
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("Reinf-ped-sit.xml"))));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("Reinf-sit.xml"))));
    EXPECT_EQ(notificacoes, (QList<TEventosReinf>{TEventosReinf::erEnvioConsulta, TEventosReinf::erRetornoConsulta}));
}

// The export engine's A3 batch: the token's certificate found by serial number signs the
// event on the token and presents itself to the service.
TEST(ServicoLocal, LoteComCertificadoA3)
{
    // Setting the roles one by one leaves SSLLib at libCustom, because WinCrypt, WinHttp and
    // xsNone match no preset row. With the PFX path emptied, the certificate is found by serial
    // number through the PKCS#11 module.
    const TCertificadosTeste &c = fCertificadosTeste();
    TServicoReinfTeste servico;
    QTemporaryDir pasta;
    auto reinf = fComponente(servico, pasta.path());
    auto &cfg = reinf->Configuracoes();
    cfg.Geral().SetSSLLib(TSSLLib::libCustom);
    cfg.Geral().SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    cfg.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    cfg.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsNone);
    cfg.Geral().SetIdContribuinte(c.a3Cnpj);
    reinf->SSL().setModuloPKCS11(c.moduloPkcs11);
    cfg.Certificados().SetArquivoPFX(QString());
    cfg.Certificados().SetNumeroSerie(c.serieA3);
    cfg.Certificados().SetSenha(c.pinA3.toUtf8());
    // The certificate is loaded explicitly so its type can be checked as A3 before anything is
    // sent.
    reinf->SSL().CarregarCertificado();
    ASSERT_EQ(reinf->SSL().CertTipo(), TSSLTipoCertificado::tpcA3);

    pAdicionarContribuinte(*reinf, c.a3Cnpj);
    reinf->AssinarEventos();
    ASSERT_TRUE(reinf->Enviar());
    TRetEnvioLote &ret = reinf->WebServices().EnvioLote.RetEnvioLote();
    ASSERT_EQ(ret.evento.Count(), 1) << reinf->WebServices().EnvioLote.RetWS.toStdString();
    EXPECT_EQ(ret.evento[0].evtTotal.IdeStatus.cdRetorno, QStringLiteral("0")) << ret.evento[0].ArquivoReinf.toStdString();
    // Releases the certificate loaded from the token.
    reinf->SSL().DescarregarCertificado();
}

// The send notification goes out before the call fails, and the component still returns to idle.
TEST(ServicoLocal, Http500DoServicoComOLoteJaNotificado)
{
    TServicoReinfTeste servico({TFalha::Http500});
    QTemporaryDir pasta;
    auto reinf = fComponente(servico, pasta.path());
    QList<TEventosReinf> notificacoes;
    reinf->OnTransmissaoEventos = [&](const QByteArray &, TEventosReinf tipo) { notificacoes << tipo; };
    pAdicionarContribuinte(*reinf);
    reinf->AssinarEventos();

    // The bool result of Enviar is discarded, because only the exception matters here.
    const QString msg = fMensagem([&] { static_cast<void>(reinf->Enviar()); });
    // The message opens with the SOAP action, the unavailability line, internal error 0 and HTTP
    // error 500, each ended by CRLF.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("WebService: http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos\r\n"
                                              "- Inativo ou Inoperante tente novamente.\r\nErro Interno: 0\r\nErro HTTP: 500\r\n")))
        << msg.toStdString();
    // A failed call raises no return notification.
    EXPECT_EQ(notificacoes, QList<TEventosReinf>{TEventosReinf::erEnvioLote});
    EXPECT_EQ(reinf->Status(), TStatusReinf::stIdle);
}

struct CasoFalha
{
    const char *nome;
    TFalha falha;
    const char *inicio;  // start of the query's message; empty: the query succeeds
};

class FalhasDoServicoLocal : public ::testing::TestWithParam<CasoFalha> {};

// Each fault either throws with a known message start or lets the query succeed with an empty
// answer. In both cases the request file is saved and the component ends idle.
TEST_P(FalhasDoServicoLocal, ChegamAoChamadorSemQuebrarNada)
{
    const CasoFalha &caso = GetParam();
    TServicoReinfTeste servico({caso.falha}, 4000);
    QTemporaryDir pasta;
    auto reinf = fComponente(servico, pasta.path());
    // A 1000 ms client timeout keeps the delay case short.
    reinf->Configuracoes().WebServices().SetTimeOut(1000);
    // A non-empty inicio means the query must throw.
    if (*caso.inicio) {
        const QString msg = fMensagem([&] { static_cast<void>(reinf->Consultar(QStringLiteral("1.8.201805.1"))); });
        EXPECT_TRUE(msg.startsWith(QString::fromUtf8(caso.inicio))) << msg.toStdString();
        // A failed call leaves no answer file.
        EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("Reinf-sit.xml"))));
    } else {
        // The answer is handled; what it lacks is left to the caller to judge.
        EXPECT_TRUE(reinf->Consultar(QStringLiteral("1.8.201805.1")));
        // A malformed body or an unknown prefix leaves no totals Id, yet Consultar still returns
        // true.
        EXPECT_TRUE(reinf->WebServices().Consultar.RetConsulta().evtTotalContrib.Id.isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("Reinf-ped-sit.xml"))));
    EXPECT_EQ(reinf->Status(), TStatusReinf::stIdle);
}

// The expected starts hold only what follows the action line: the internal and HTTP error codes as
// the transport reports them.
INSTANTIATE_TEST_SUITE_P(
    Falhas, FalhasDoServicoLocal,
    ::testing::Values(CasoFalha{"http500", TFalha::Http500, "\r\nErro Interno: 0\r\nErro HTTP: 500\r\n"},
                      CasoFalha{"atraso", TFalha::Atraso, "\r\nErro Interno: 12002\r\nErro HTTP: 0\r\n"},
                      CasoFalha{"queda", TFalha::Queda, "\r\nErro Interno: 1203"},
                      CasoFalha{"corpo_malformado", TFalha::CorpoMalformado, ""},
                      CasoFalha{"prefixo_desconhecido", TFalha::PrefixoDesconhecido, ""}),
    [](const auto &info) { return std::string(info.param.nome); });

// With an unknown prefix, the raw answer is kept in RetornoWS but the extracted RetWS is empty, as
// the prefixo_desconhecido extraction case predicts.
TEST(ServicoLocal, PrefixoDesconhecidoDaRetWSVazia)
{
    TServicoReinfTeste servico({TFalha::PrefixoDesconhecido});
    QTemporaryDir pasta;
    auto reinf = fComponente(servico, pasta.path());
    QList<QByteArray> textos;
    reinf->OnTransmissaoEventos = [&](const QByteArray &xml, TEventosReinf) { textos << xml; };
    ASSERT_TRUE(reinf->Consultar(QStringLiteral("1.8.201805.1")));
    EXPECT_FALSE(reinf->WebServices().Consultar.RetornoWS.isEmpty());
    EXPECT_TRUE(reinf->WebServices().Consultar.RetWS.isEmpty());
    // Two notifications arrive: the request text, then the extracted answer, which is empty here.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].isEmpty());
}

// A service limited to TLS 1.2 refuses a client set to TLS 1.0 only; LT_all and LT_TLSv1_2 both
// connect.
TEST(ServicoLocal, SoTls12)
{
    TServicoReinfTeste servico({TFalha::Tls12});
    QTemporaryDir pasta;
    auto reinf = fComponente(servico, pasta.path());
    auto &ws = reinf->Configuracoes().WebServices();
    ws.SetSSLType(TSSLType::LT_TLSv1);
    EXPECT_TRUE(fMensagem([&] { static_cast<void>(reinf->Consultar(QStringLiteral("1.8.201805.1"))); })
                    .startsWith(QStringLiteral("\r\nErro Interno: ")));
    // The same component is reused after the failed handshake, so it must still work.
    for (TSSLType tipo : {TSSLType::LT_all, TSSLType::LT_TLSv1_2}) {
        ws.SetSSLType(tipo);
        EXPECT_TRUE(reinf->Consultar(QStringLiteral("1.8.201805.1")));
    }
}

} // namespace
