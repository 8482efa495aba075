/*
 * Drives TCvxReinf's batch sending and consolidated query against a local HTTPS server from
 * FixtureServicosReinf. Each test compares byte for byte what was posted, the notifications
 * raised, the status sequence, the log and the files saved. A test queues the server's answer with
 * pResponder, calls Enviar or Consultar, then reads the request back through fRecebido. Failures
 * are captured as messages by fFalha. Further tests cover URL lookup, certificate checks before
 * any post, hostile or escaped answers, timeouts, TLS version and proxy settings, and an A3
 * certificate on a PKCS#11 token.
 */
#include "FixtureServicosReinf.h"

#include "support/QStringGTest.h"
#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCertificadosConf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "reinf/transmission/TWebServices.h"
#include "reinf/transmission/TWebServicesConf.h"
#include "support/CertificadosTeste.h"

#include "ProxyConnectTeste.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Atributos starts with a blank, so after "<soap:Envelope " the envelope has two blanks before
// xmlns:soap, as one check below expects.
const QString Atributos = QStringLiteral(" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  "
                                         "xmlns:v1=\"http://sped.fazenda.gov.br/\"");
// The SOAPAction header is expected to carry this value in double quotes.
const QString AcaoLote = QStringLiteral("http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos");
const QString AcaoConsulta = QStringLiteral("http://sped.fazenda.gov.br/ConsultasReinf/ConsultaInformacoesConsolidadas");
// Removed from each signed event inside the batch, and put at the top of the request and answer
// files.
const QString Declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

using Servicos = FixtureServicosReinf;

// ---- Batch ---------------------------------------------------------------------------

TEST_F(Servicos, LoteEnviadoComEnvelopeExatoEArquivosDaChamada)
{
    pAdicionarExclusao(1);
    pAdicionarExclusao(2);
    Reinf->AssinarEventos();
    // Snapshot of the folder, so only the files written by Enviar are compared below.
    const QStringList antes = fArquivos();  // the signed events saved by AssinarEventos
    // fRespostaSoap wraps the stored return in the named response and result elements.
    Servidor->pResponder({200, fRespostaSoap(QStringLiteral("ReceberLoteEventosResponse"),
                                             QStringLiteral("ReceberLoteEventosResult"),
                                             fRetorno(QStringLiteral("lote-processado-1_03_02.xml")))});

    ASSERT_TRUE(Reinf->Enviar());

    // The batch document: both signed events, each after its identifier and one blank,
    // without their XML declaration, nothing else.
    QString lote = QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_02\">"
                                  "<loteEventos>");
    for (int i = 0; i < 2; ++i) {
        TevtExclusao &e = Reinf->Eventos().ReinfEventos.R9000[i].evtExclusao();
        QString assinado = QString::fromUtf8(e.XML());
        // Every signed event begins with the declaration, which is stripped before it goes into
        // the batch.
        ASSERT_TRUE(assinado.startsWith(Declaracao));
        assinado.remove(0, Declaracao.size());
        // Each event follows its identifier and exactly one blank inside the evento element.
        lote += QStringLiteral("<evento id=\"") + e.Id + QStringLiteral("\"> ") + assinado + QStringLiteral("</evento>");
    }
    lote += QStringLiteral("</loteEventos></Reinf>");

    // Two notifications: the batch before the post, and the answer after it.
    ASSERT_EQ(Notificacoes.size(), 2);
    EXPECT_EQ(Notificacoes[0].first, TEventosReinf::erEnvioLote);
    EXPECT_EQ(QString::fromUtf8(Notificacoes[0].second), lote);
    const auto recebido = Servidor->fRecebido();
    // The posted body is the envelope with the batch inside v1:loteEventos, with no XML
    // declaration anywhere.
    EXPECT_EQ(QString::fromUtf8(recebido.Corpo),
              QStringLiteral("<soap:Envelope ") + Atributos
                  + QStringLiteral("><soap:Body><v1:ReceberLoteEventos><v1:loteEventos>") + lote
                  + QStringLiteral("</v1:loteEventos></v1:ReceberLoteEventos></soap:Body></soap:Envelope>"));
    EXPECT_TRUE(QString::fromUtf8(recebido.Corpo).startsWith(QStringLiteral("<soap:Envelope  xmlns:soap=")));
    EXPECT_EQ(recebido.Caminho, "/WsREINF/RecepcaoLoteReinf.svc");
    EXPECT_EQ(QString::fromStdString(recebido.Cabecalhos.at("SOAPAction")), QLatin1Char('"') + AcaoLote + QLatin1Char('"'));

    // The answer: unwrapped, read, reported after the receipts were saved.
    TEnvioLote &envio = Reinf->WebServices().EnvioLote;
    EXPECT_EQ(Notificacoes[1].first, TEventosReinf::erRetornoLote);
    EXPECT_EQ(Notificacoes[1].second, envio.RetWS);
    EXPECT_TRUE(envio.RetWS.startsWith("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/retornoLoteEventos"));
    // The stored return reports cdStatus 2.
    EXPECT_EQ(envio.RetEnvioLote().Status.cdStatus, 2);
    // Every receipt of the answer is read: the answer holds four.
    ASSERT_EQ(envio.RetEnvioLote().evento.Count(), 4);

    // Files of the call: request and answer under the date-and-time prefix, one receipt per event.
    QStringList novos;
    for (const QString &nome : fArquivos())
        if (!antes.contains(nome))
            novos << nome;
    QStringList esperados;
    // A receipt file is expected only for entries whose ArquivoReinf is not empty, named
    // Id-R5001.xml.
    for (int i = 0; i < envio.RetEnvioLote().evento.Count(); ++i)
        if (!envio.RetEnvioLote().evento[i].ArquivoReinf.isEmpty())
            esperados << envio.RetEnvioLote().evento[i].Id + QStringLiteral("-R5001.xml");
    // Request and answer files are named with 14 digits of date and time, then -env-lot or -rec.
    const QRegularExpression envLot(QStringLiteral("^\\d{14}-env-lot\\.xml$"));
    const QRegularExpression rec(QStringLiteral("^\\d{14}-rec\\.xml$"));
    int pedidos = 0, respostas = 0;
    for (const QString &nome : novos) {
        if (envLot.match(nome).hasMatch()) {
            ++pedidos;
            // The request file is the declaration plus the batch. The answer file is the
            // declaration plus RetWS.
            EXPECT_EQ(QString::fromUtf8(fLerArquivo(nome)), Declaracao + lote);
        } else if (rec.match(nome).hasMatch()) {
            ++respostas;
            EXPECT_EQ(fLerArquivo(nome), Declaracao.toUtf8() + envio.RetWS);
        } else {
            // removeOne fails on any unexpected name or a duplicate. An empty list at the end
            // means every expected receipt was saved.
            EXPECT_TRUE(esperados.removeOne(nome)) << nome.toStdString();
        }
    }
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(respostas, 1);
    EXPECT_TRUE(esperados.isEmpty()) << esperados.join(u',').toStdString();

    // The status moves to stEnvLoteEventos for the call and back to stIdle.
    EXPECT_EQ(Estados, (QList<TStatusReinf>{TStatusReinf::stEnvLoteEventos, TStatusReinf::stIdle}));
}

TEST_F(Servicos, Http500GuardaOLoteAntesEFalhaComAMensagemDoServico)
{
    pAdicionarExclusao(1);
    Reinf->AssinarEventos();
    // HTTP 500 whose body is a SOAP fault.
    Servidor->pResponder({500, "<s:Envelope><s:Body><s:Fault><faultstring>interno</faultstring></s:Fault></s:Body></s:Envelope>"});

    const QString msg = fFalha([&] { static_cast<void>(Reinf->Enviar()); });

    // The message has the action, a fixed out-of-service text, internal error 0, the HTTP status,
    // the URL with the server's port, and the reason phrase. The fault's text is not included.
    EXPECT_EQ(msg, QStringLiteral("WebService: ") + AcaoLote + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.\r\n")
                       + QStringLiteral("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: https://127.0.0.1:%1/WsREINF/RecepcaoLoteReinf.svc\r\n")
                             .arg(Servidor->Porta())
                       + QStringLiteral("Internal Server Error"));
    // Only the batch notification is raised. No answer notification follows.
    ASSERT_EQ(Notificacoes.size(), 1);
    EXPECT_EQ(Notificacoes[0].first, TEventosReinf::erEnvioLote);
    EXPECT_TRUE(Notificacoes[0].second.startsWith("<Reinf xmlns="));
    EXPECT_EQ(Servidor->fRecebido().Contagem, 1);
    // The request file stays; no answer file.
    EXPECT_EQ(fArquivos().filter(QRegularExpression(QStringLiteral("-env-lot\\.xml$"))).size(), 1);
    EXPECT_TRUE(fArquivos().filter(QRegularExpression(QStringLiteral("-rec\\.xml$"))).isEmpty());
    // The status is back to idle even after the failure.
    EXPECT_EQ(Reinf->Status(), TStatusReinf::stIdle);
    EXPECT_EQ(Estados, (QList<TStatusReinf>{TStatusReinf::stEnvLoteEventos, TStatusReinf::stIdle}));
    ASSERT_FALSE(Log.isEmpty());
    // The last log entry is the failure message with the ERRO: prefix.
    EXPECT_EQ(Log.last(), QStringLiteral("ERRO: ") + msg);
}

TEST_F(Servicos, ReciboComIdentificadorHostilFicaNaPastaDeSalvar)
{
    pAdicionarExclusao(1);
    Reinf->AssinarEventos();
    QByteArray retorno = fRetorno(QStringLiteral("lote-processado-1_03_02.xml"));
    const qsizetype p = retorno.indexOf("<evento id=\"");
    ASSERT_GE(p, 0);
    // 12 is the length of `<evento id="` and 36 that of the identifier, so the first receipt's id
    // becomes ../../fora and its closing quote stays.
    retorno.replace(p, 12 + 36, "<evento id=\"../../fora");
    Servidor->pResponder({200, fRespostaSoap(QStringLiteral("ReceberLoteEventosResponse"),
                                             QStringLiteral("ReceberLoteEventosResult"), retorno)});
    ASSERT_TRUE(Reinf->Enviar());
    ASSERT_EQ(Reinf->WebServices().EnvioLote.RetEnvioLote().evento[0].Id, QStringLiteral("../../fora"));
    // The receipt file keeps only the last path component, fora, and is written inside the save
    // folder, not two levels above it.
    EXPECT_TRUE(fArquivos().contains(QStringLiteral("fora-R5001.xml"))) << fArquivos().join(u',').toStdString();
    EXPECT_FALSE(QFileInfo::exists(Pasta.path() + QStringLiteral("/../../fora-R5001.xml")));
}

TEST_F(Servicos, VersaoSemEnderecoFalhaAntesDeQualquerPost)
{
    // With empty params the lookup uses the INI, where layout 1.02.00 has no address.
    Reinf->Configuracoes().WebServices().SetParams({});
    Reinf->Configuracoes().Geral().SetVersaoDF(TVersaoReinf::v1_02_00);
    pAdicionarExclusao(1);

    // Both calls fail naming the service class. Nothing is posted, notified or saved, and the
    // status stays idle.
    EXPECT_EQ(fFalha([&] { static_cast<void>(Reinf->Enviar()); }), QStringLiteral("URL não definida para: TEnvioLote"));
    EXPECT_EQ(fFalha([&] { static_cast<void>(Reinf->Consultar(QStringLiteral("1.2.3"))); }), QStringLiteral("URL não definida para: TConsultar"));
    EXPECT_EQ(Servidor->fRecebido().Contagem, 0);
    EXPECT_TRUE(Notificacoes.isEmpty());
    EXPECT_TRUE(fArquivos().isEmpty());
    EXPECT_EQ(Reinf->Status(), TStatusReinf::stIdle);
}

TEST_F(Servicos, EnderecoPeloIniEmbutidoEPelosParams)
{
    Reinf->Configuracoes().WebServices().SetParams({});
    // An INI path that does not exist, so the built-in text answers.
    Reinf->Configuracoes().Arquivos().SetIniServicos(Pasta.filePath(QStringLiteral("nao-existe.ini")));
    struct Caso { TpcnTipoAmbiente ambiente; TVersaoReinf versao; TLayOutReinf layout; const char *url; };
    const Caso casos[] = {
        {TpcnTipoAmbiente::taHomologacao, TVersaoReinf::v1_03_02, TLayOutReinf::LayEnvioLoteEventos,
         "https://preprodefdreinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc"},
        {TpcnTipoAmbiente::taProducao, TVersaoReinf::v1_03_02, TLayOutReinf::LayEnvioLoteEventos,
         "https://reinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc"},
        {TpcnTipoAmbiente::taProducao, TVersaoReinf::v1_03_00, TLayOutReinf::LayConsultaLoteEventos,
         "https://reinf.receita.fazenda.gov.br/ConsultasReinf.svc"},
        {TpcnTipoAmbiente::taHomologacao, TVersaoReinf::v1_02_00, TLayOutReinf::LayEnvioLoteEventos, ""},
    };
    for (const Caso &caso : casos) {
        Reinf->Configuracoes().WebServices().SetAmbiente(caso.ambiente);
        Reinf->Configuracoes().Geral().SetVersaoDF(caso.versao);
        double versao = 0;
        QString url;
        // Fills the version as a double and the URL. The 1.02.00 row gives an empty URL without
        // throwing, while the version is still set.
        Reinf->LerServicoDeParams(caso.layout, versao, url);
        EXPECT_EQ(url, QString::fromLatin1(caso.url));
        EXPECT_DOUBLE_EQ(versao, fVersaoReinfParaDbl(caso.versao));
    }
}

TEST_F(Servicos, CertificadoVencidoRecusadoAntesDoPost)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    // An A1 PFX whose validity has ended.
    Reinf->Configuracoes().Certificados().SetArquivoPFX(c.a1Vencido.pfx);
    Reinf->Configuracoes().Certificados().SetSenha(c.a1Vencido.senha.toUtf8());
    Reinf->SSL().CarregarCertificado();
    // The expiry date is formatted dd/MM/yyyy, as the message shows it.
    const QString vencimento = Reinf->SSL().CertDataVenc().toString(QStringLiteral("dd/MM/yyyy"));

    // The query is refused before posting, so the server counts no request.
    const QString msg = fFalha([&] { static_cast<void>(Reinf->Consultar(QStringLiteral("1.8.201805.0001"))); });

    EXPECT_EQ(msg, QStringLiteral("\r\nData de Validade do Certificado já expirou: ") + vencimento);
    EXPECT_EQ(Servidor->fRecebido().Contagem, 0);
}

// ---- Query ---------------------------------------------------------------------------

struct CasoContribuinte
{
    const char *nome;
    const char *id;
    const char *tipo;
    const char *numero;
};

// Combines the services fixture with a parameter interface, so each contributor case runs on a
// fresh fixture.
class ConsultaPorContribuinte : public FixtureServicosReinf, public ::testing::WithParamInterface<CasoContribuinte>
{
};

TEST_P(ConsultaPorContribuinte, EnvelopeExatoComDeclaracaoEArquivosFixos)
{
    const CasoContribuinte &caso = GetParam();
    // A 14-character id gives type 1 and its first 8 digits. An 11-character id gives type 2 and
    // the whole id. An empty id gives type 2 and an empty number.
    Reinf->Configuracoes().Geral().SetIdContribuinte(QString::fromLatin1(caso.id));
    // With saving on, the query writes the fixed-name files checked below.
    Reinf->Configuracoes().WebServices().SetSalvar(true);
    Servidor->pResponder({200, fRespostaSoap(QStringLiteral("ConsultaInformacoesConsolidadasResponse"),
                                             QStringLiteral("ConsultaInformacoesConsolidadasResult"),
                                             fRetorno(QStringLiteral("consulta-1_03_02.xml")))});

    ASSERT_TRUE(Reinf->Consultar(QStringLiteral("1.8.201805.0000000000000000001")));

    const QString campos = QStringLiteral("<v1:tipoInscricaoContribuinte>%1</v1:tipoInscricaoContribuinte>"
                                          "<v1:numeroInscricaoContribuinte>%2</v1:numeroInscricaoContribuinte>"
                                          "<v1:numeroProtocoloFechamento>1.8.201805.0000000000000000001"
                                          "</v1:numeroProtocoloFechamento>")
                               .arg(QLatin1String(caso.tipo), QLatin1String(caso.numero));
    // The consultar element carries the same namespace attributes. It is what gets notified and
    // saved as Reinf-ped-sit.xml, while the envelope is what gets posted.
    const QString consultar = QStringLiteral("<consultar") + Atributos + QLatin1Char('>') + campos
        + QStringLiteral("</consultar>");
    const QString envelope = QStringLiteral("<soap:Envelope ") + Atributos
        + QStringLiteral("><soap:Body><v1:ConsultaInformacoesConsolidadas>") + campos
        + QStringLiteral("</v1:ConsultaInformacoesConsolidadas></soap:Body></soap:Envelope>");

    const auto recebido = Servidor->fRecebido();
    // Unlike the batch post, the query body begins with the XML declaration.
    EXPECT_EQ(QString::fromUtf8(recebido.Corpo), Declaracao + envelope);
    EXPECT_EQ(recebido.Caminho, "/WsREINF/ConsultasReinf.svc");
    EXPECT_EQ(QString::fromStdString(recebido.Cabecalhos.at("SOAPAction")),
              QLatin1Char('"') + AcaoConsulta + QLatin1Char('"'));

    TConsultar &consulta = Reinf->WebServices().Consultar;
    ASSERT_EQ(Notificacoes.size(), 2);
    EXPECT_EQ(Notificacoes[0], std::make_pair(TEventosReinf::erEnvioConsulta, consultar.toUtf8()));
    EXPECT_EQ(Notificacoes[1], std::make_pair(TEventosReinf::erRetornoConsulta, consulta.RetWS));
    // The evtTotalContrib id names the R5011 receipt file.
    const QString id = consulta.RetConsulta().evtTotalContrib.Id;
    ASSERT_FALSE(id.isEmpty());

    // Exactly five files: the receipt, the request with and without SOAP, and the answer with and
    // without SOAP.
    EXPECT_EQ(fArquivos(), (QStringList{id + QStringLiteral("-R5011.xml"), QStringLiteral("Reinf-ped-sit-soap.xml"),
                                        QStringLiteral("Reinf-ped-sit.xml"), QStringLiteral("Reinf-sit-soap.xml"),
                                        QStringLiteral("Reinf-sit.xml")}));
    EXPECT_EQ(QString::fromUtf8(fLerArquivo(QStringLiteral("Reinf-ped-sit.xml"))), Declaracao + consultar);
    EXPECT_EQ(QString::fromUtf8(fLerArquivo(QStringLiteral("Reinf-ped-sit-soap.xml"))), Declaracao + envelope);
    // The answer files: the result marked UTF-8; the whole answer already declares it.
    EXPECT_EQ(fLerArquivo(QStringLiteral("Reinf-sit.xml")), Declaracao.toUtf8() + consulta.RetWS);
    // The SOAP answer file holds RetornoWS exactly as received, with no declaration added.
    EXPECT_EQ(fLerArquivo(QStringLiteral("Reinf-sit-soap.xml")), consulta.RetornoWS);
    EXPECT_EQ(fLerArquivo(id + QStringLiteral("-R5011.xml")), (Declaracao + consulta.RetConsulta().XML).toUtf8());
    EXPECT_EQ(Estados, (QList<TStatusReinf>{TStatusReinf::stConsultaLote, TStatusReinf::stIdle}));
}

INSTANTIATE_TEST_SUITE_P(Contribuintes, ConsultaPorContribuinte,
                         ::testing::Values(CasoContribuinte{"cnpj", "12345678000195", "1", "12345678"},
                                           CasoContribuinte{"cpf", "12345678909", "2", "12345678909"},
                                           CasoContribuinte{"vazio", "", "2", ""}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Servicos, PrefixoDoResultado)
{
    struct Caso { const char *prefixo; bool lido; };
    // The result element is read with no prefix or with ns2:. With ns3: RetWS and the id stay
    // empty, yet Consultar returns true and both notifications are raised.
    for (const Caso caso : {Caso{"", true}, Caso{"ns2:", true}, Caso{"ns3:", false}}) {
        SCOPED_TRACE(caso.prefixo);
        // Cleared on each pass, so the count of two applies to this call alone.
        Notificacoes.clear();
        Servidor->pResponder({200, fRespostaSoap(QStringLiteral("ConsultaInformacoesConsolidadasResponse"),
                                                 QStringLiteral("ConsultaInformacoesConsolidadasResult"),
                                                 fRetorno(QStringLiteral("consulta-1_03_02.xml")),
                                                 QString::fromLatin1(caso.prefixo))});
        ASSERT_TRUE(Reinf->Consultar(QStringLiteral("1.8.1")));
        TConsultar &consulta = Reinf->WebServices().Consultar;
        EXPECT_EQ(consulta.RetWS.isEmpty(), !caso.lido);
        EXPECT_EQ(consulta.RetConsulta().evtTotalContrib.Id.isEmpty(), !caso.lido);
        ASSERT_EQ(Notificacoes.size(), 2);
        EXPECT_EQ(Notificacoes[1].second, consulta.RetWS);
    }
}

TEST_F(Servicos, EntidadesDoResultadoDecodificadasParaOLeitor)
{
    // An answer that carries the return escaped as text, as some services do.
    QByteArray escapado = fRetorno(QStringLiteral("consulta-1_03_02.xml"));
    // Ampersands are escaped first, so the entities added for < and > are not escaped again.
    escapado.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    Servidor->pResponder({200, fRespostaSoap(QStringLiteral("ConsultaInformacoesConsolidadasResponse"),
                                             QStringLiteral("ConsultaInformacoesConsolidadasResult"), escapado)});
    ASSERT_TRUE(Reinf->Consultar(QStringLiteral("1.8.1")));
    TConsultar &consulta = Reinf->WebServices().Consultar;
    // RetWS keeps the escaped text. The reader decodes it, which is how the id gets filled.
    EXPECT_TRUE(consulta.RetWS.startsWith("&lt;Reinf"));
    EXPECT_FALSE(consulta.RetConsulta().evtTotalContrib.Id.isEmpty());
    // The notification carries the text as received, not decoded.
    EXPECT_EQ(Notificacoes.last().second, consulta.RetWS);
}

TEST_F(Servicos, RespostaHostilNaoExpandeEntidades)
{
    // Entity declarations inside the result: the readers never parse a DTD, so nothing is
    // expanded and nothing is read from the disk.
    const QByteArray hostil =
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY arq SYSTEM \"file:///etc/passwd\">]>"
        "<Reinf><evtTotalContrib id=\"&c;&arq;\"><ideEvento><perApur>&c;</perApur></ideEvento></evtTotalContrib></Reinf>";
    Servidor->pResponder({200, fRespostaSoap(QStringLiteral("ConsultaInformacoesConsolidadasResponse"),
                                             QStringLiteral("ConsultaInformacoesConsolidadasResult"), hostil)});
    ASSERT_TRUE(Reinf->Consultar(QStringLiteral("1.8.1")));
    TConsultar &consulta = Reinf->WebServices().Consultar;
    // RetWS keeps the hostile text unchanged.
    EXPECT_EQ(consulta.RetWS, hostil);
    const QString id = consulta.RetConsulta().evtTotalContrib.Id;
    EXPECT_FALSE(id.contains(QStringLiteral("aaaa")));
    EXPECT_FALSE(id.contains(QStringLiteral("root:")));
    // A receipt named after a hostile identifier stays in the save folder.
    for (const QString &nome : fArquivos())
        EXPECT_FALSE(nome.contains(QLatin1Char('/'))) << nome.toStdString();
}

TEST_F(Servicos, TempoEsgotadoNaConsulta)
{
    // The server's delay, the third field of pResponder, is set above the 1000 timeout.
    Reinf->Configuracoes().WebServices().SetTimeOut(1000);
    Servidor->pResponder({200, "tarde", 4000});

    const QString msg = fFalha([&] { static_cast<void>(Reinf->Consultar(QStringLiteral("1.8.1"))); });

    // Internal error 12002 with HTTP 0, since no response arrived.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("\r\nErro Interno: 12002\r\nErro HTTP: 0\r\n"))) << msg.toStdString();
    EXPECT_TRUE(msg.endsWith(QStringLiteral("Erro: 12002 - TimeOut de Requisição"))) << msg.toStdString();
    // Only the request file is saved. No answer file is written.
    EXPECT_EQ(fArquivos(), QStringList{QStringLiteral("Reinf-ped-sit.xml")});
    ASSERT_EQ(Notificacoes.size(), 1);
    EXPECT_EQ(Notificacoes[0].first, TEventosReinf::erEnvioConsulta);
    EXPECT_EQ(Reinf->Status(), TStatusReinf::stIdle);
}

TEST_F(Servicos, VersaoDeTlsEProxyPelasConfiguracoes)
{
    // A server that accepts TLS 1.2 only.
    ServidorHttpsTeste tls12({.SomenteTls12 = true});
    tls12.pResponder({200, fRespostaSoap(QStringLiteral("ConsultaInformacoesConsolidadasResponse"),
                                         QStringLiteral("ConsultaInformacoesConsolidadasResult"),
                                         fRetorno(QStringLiteral("consulta-1_03_02.xml")))});
    // pApontarPara directs the calls to this server instead of the fixture's.
    pApontarPara(tls12);
    auto &ws = Reinf->Configuracoes().WebServices();

    // A TLS 1.0 handshake fails before any request is counted. The message starts with the
    // internal error.
    ws.SetSSLType(TSSLType::LT_TLSv1);
    const QString msg = fFalha([&] { static_cast<void>(Reinf->Consultar(QStringLiteral("1.8.1"))); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("\r\nErro Interno: "))) << msg.toStdString();
    EXPECT_EQ(tls12.fRecebido().Contagem, 0);
    // TLS 1.2 and LT_all both succeed, which brings the count to 2.
    for (TSSLType tipo : {TSSLType::LT_TLSv1_2, TSSLType::LT_all}) {
        ws.SetSSLType(tipo);
        EXPECT_TRUE(Reinf->Consultar(QStringLiteral("1.8.1")));
    }
    EXPECT_EQ(tls12.fRecebido().Contagem, 2);

    // A proxy that requires these credentials. The settings below use the same ones.
    ProxyConnectTeste proxy("corvex", "segredo");
    ws.SetProxyHost(QStringLiteral("127.0.0.1"));
    ws.SetProxyPort(QString::number(proxy.Porta()));
    ws.SetProxyUser(QStringLiteral("corvex"));
    ws.SetProxyPass(QStringLiteral("segredo"));
    EXPECT_TRUE(Reinf->Consultar(QStringLiteral("1.8.1")));
    EXPECT_EQ(proxy.fTuneis(), 1);
    // One CONNECT tunnel to the server's host and port, and a third request reaching the server,
    // show the call went through the proxy.
    EXPECT_EQ(proxy.fUltimoConnect(), "CONNECT 127.0.0.1:" + std::to_string(tls12.Porta()) + " HTTP/1.1");
    EXPECT_EQ(tls12.fRecebido().Contagem, 3);
}

} // namespace

namespace {

// The export engine's A3 batch: certificate on the token found by serial number, its key
// signing on the token and presenting the client certificate of the post.
TEST_F(Servicos, LoteComCertificadoA3NoToken)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    auto &cfg = Reinf->Configuracoes();
    // Custom roles: WinCrypt for crypto, WinHttp for HTTP, and xsNone for XML signing.
    cfg.Geral().SetSSLLib(TSSLLib::libCustom);
    cfg.Geral().SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    cfg.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    cfg.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsNone);
    cfg.Geral().SetIdContribuinte(c.a3Cnpj);
    // The PKCS#11 module is set on the SSL object before the certificate is loaded.
    Reinf->SSL().setModuloPKCS11(c.moduloPkcs11);
    // With no PFX path, the certificate is found by serial number, and the password is the token
    // PIN.
    cfg.Certificados().SetArquivoPFX(QString());
    cfg.Certificados().SetNumeroSerie(c.serieA3);
    cfg.Certificados().SetSenha(c.pinA3.toUtf8());
    Reinf->SSL().CarregarCertificado();
    ASSERT_EQ(Reinf->SSL().CertTipo(), TSSLTipoCertificado::tpcA3);

    pAdicionarExclusao(1);
    pAdicionarExclusao(2);
    for (int i = 0; i < 2; ++i)
        Reinf->Eventos().ReinfEventos.R9000[i].evtExclusao().ideContri.NrInsc = c.a3Cnpj;
    Reinf->AssinarEventos();
    Servidor->pResponder({200, fRespostaSoap(QStringLiteral("ReceberLoteEventosResponse"),
                                             QStringLiteral("ReceberLoteEventosResult"),
                                             fRetorno(QStringLiteral("lote-processado-1_03_02.xml")))});

    EXPECT_TRUE(Reinf->Enviar());
    const auto recebido = Servidor->fRecebido();
    // The client certificate presented to the server has the CNPJ in its subject, and the body
    // carries an X509Certificate element from signing.
    EXPECT_NE(recebido.SujeitoCliente.find(c.a3Cnpj.toStdString()), std::string::npos) << recebido.SujeitoCliente;
    EXPECT_NE(recebido.Corpo.find("<X509Certificate>"), std::string::npos);
    Reinf->SSL().DescarregarCertificado();
}

} // namespace
