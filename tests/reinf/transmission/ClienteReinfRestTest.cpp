/*
 * Tests the REST client of the asynchronous batch against the local test service over HTTPS.
 * fEventos builds and signs four events once, with a fixed clock; fLote packs chosen events into a
 * batch; fXmllint and pConferirRetorno check answers against the bundled schemas and with xmlsec1.
 * Each test starts a TServicoReinfTeste, given a list of faults to inject, and reaches it through
 * a TClienteServicoLocal. The waiting policy takes its sleep as a function, so tests can record
 * the pauses instead of sleeping them, and they compare them with the expected doubling.
 */
#include "support/QStringGTest.h"

#include "ApoioTransmissao.h"

#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/MensagensReinfRest.h"
#include "reinf/transmission/TClienteReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TLoteAssincrono.h"
#include "support/AssinaturaTeste.h"
#include "support/CertificadosTeste.h"
#include "support/ServicoReinfTeste.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

// The REST client of the asynchronous batch against the local Reinf service over HTTPS
// with the test certificates: batches of layout 2.1.2 posted, queried while processing
// and after, each event's signed answer checked against the official schemas and its
// signature; the receipt query; a resend answered with the original receipt; every
// fault mode reaching the caller with its message, and the back-off between queries.

using ServicoReinf::TFalha;

namespace {

// The contributor's CNPJ, used both as the contributor and as the establishment; batches carry
// only its first 8 digits.
const QString Cnpj = QStringLiteral("11222333000181");

// The events of the tests, signed in layout 2.1.2 by the A1 test certificate:
// 0 R-1000 inclusion (from 2018-05), 1 R-2010 of 2018-05, 2 R-2010 of 2018-01 (before the
// registration: refused), 3 R-2099 of 2018-05.
struct TEventosTeste
{
    // Parallel vectors: `Xml[i]` and `Id[i]` are the same event, in the order listed above.
    std::vector<QByteArray> Xml;
    std::vector<QString> Id;
};

const TEventosTeste &fEventos()
{
    // A function-local static, so the events are built and signed once, on first use, and shared
    // by every test.
    static const TEventosTeste eventos = [] {
        TCvxReinf reinf;
        AssinaturaTeste::pConfigurarSoAssinar(reinf, TVersaoReinf::v2_01_02);
        reinf.pFixarAgora(QDateTime(QDate(2018, 6, 1), QTime(9, 30, 0)));
        TReinfEventos &ev = reinf.Eventos().ReinfEventos;
        // Fills the identification shared by all four events: environment, emitter, version and
        // the contributor's CNPJ.
        auto ide = [](TIdeEvento &i, TideContri &c) {
            i.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
            i.ProcEmi = TprocEmi::peAplicEmpregador;
            i.VerProc = QStringLiteral("CorvexReinf 2.650");
            c.TpInsc = TtpInsc::tiCNPJ;
            c.NrInsc = Cnpj;
        };
        TevtInfoContri &c = ev.R1000.Add().evtInfoContri();
        c.Sequencial = 1;
        c.ModoLancamento = TTipoOperacao::toInclusao;
        ide(c.ideEvento, c.ideContri);
        c.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-05");
        TInfoCadastro &cad = c.infoContribuinte.infoCadastro();
        cad.ClassTrib = TpClassTrib::ct99;
        cad.indEscrituracao = TindEscrituracao::ieObrig;
        cad.Contato.NmCtt = QStringLiteral("Maria da Silva");
        cad.Contato.CpfCtt = QStringLiteral("11144477735");
        cad.Contato.FoneFixo = QStringLiteral("1133334444");
        for (const char *periodo : {"2018-05", "2018-01"}) {
            TevtServTom &t = ev.R2010.Add().evtServTom();
            // Count() already includes the event just added, so the two R-2010 events get 2 and 3,
            // between the R-1000's 1 and the R-2099's 4.
            t.Sequencial = ev.R2010.Count() + 1;
            ide(t.ideEvento, t.ideContri);
            t.ideEvento.perApur = QString::fromLatin1(periodo);
            TideEstabObra &est = t.infoServTom.ideEstabObra;
            est.nrInscEstab = Cnpj;
            est.idePrestServ.cnpjPrestador = QStringLiteral("45763012000106");
            TTotaisServicos &tot = est.idePrestServ;
            tot.vlrTotalBruto = 1500.0;
            tot.vlrTotalBaseRet = 1500.0;
            tot.vlrTotalRetPrinc = 165.0;
            TnfsCollectionItem &nf = tot.nfs.Add();
            nf.serie = QStringLiteral("1");
            nf.numDocto = QStringLiteral("1201");
            // Invoices of the event's own period, as the layout's rules ask.
            nf.dtEmissaoNF = QDate::fromString(QString::fromLatin1(periodo) + QStringLiteral("-10"), Qt::ISODate);
            nf.vlrBruto = 1500.0;
            TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
            tp.tpServico = QStringLiteral("100000003");
            tp.vlrBaseRet = 1500.0;
            tp.vlrRetencao = 165.0;
        }
        TevtFechaEvPer &f = ev.R2099.Add().evtFechaEvPer();
        f.Sequencial = 4;
        ide(f.ideEvento, f.ideContri);
        f.ideEvento.perApur = QStringLiteral("2018-05");
        f.ideRespInf.nmResp = QStringLiteral("Maria da Silva");
        f.ideRespInf.cpfResp = QStringLiteral("11144477735");
        f.infoFech.evtServTm = TtpSimNao::tpSim;
        // The closing declares taken services only, matching the R-2010 events sent before it.
        f.infoFech.evtServPr = f.infoFech.evtAssDespRec = f.infoFech.evtAssDespRep = f.infoFech.evtComProd
            = f.infoFech.evtCPRB = f.infoFech.evtAquis = TtpSimNao::tpNao;
        // Signing must come before the XML and Id are read below.
        reinf.AssinarEventos();
        TEventosTeste r;
        for (const TReinfEvento *e : std::initializer_list<const TReinfEvento *>{&c, &ev.R2010[0].evtServTom(),
                                                                                 &ev.R2010[1].evtServTom(), &f}) {
            r.Xml.push_back(e->XML());
            r.Id.push_back(e->Id);
        }
        return r;
    }();
    return eventos;
}

QByteArray fLote(std::initializer_list<int> quais)
{
    // The batch is built with the CNPJ's root: "11222333".
    TLoteAssincrono lote(TtpInsc::tiCNPJ, Cnpj.left(8));
    for (int i : quais)
        lote.Adicionar(fEventos().Xml[static_cast<size_t>(i)]);
    return lote.fXML();
}

using TCliente = ApoioTransmissao::TClienteServicoLocal;

// Writes the document to a temporary folder, removed on return, and validates it with xmllint. It
// returns xmllint's exit code, or -1 if the file cannot be written; a non-zero code records a
// failure with xmllint's output and the document.
int fXmllint(const QString &documento, const char *schema)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("d.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write(documento.toUtf8());
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR "/") + QLatin1String(schema), arquivo});
    p.waitForFinished(60000);
    if (p.exitCode() != 0)
        ADD_FAILURE() << schema << ": " << p.readAll().toStdString() << "\n" << documento.toStdString();
    return p.exitCode();
}

// Each answer document is valid against its official schema and signed by the service.
void pConferirRetorno(const TRetornoEventoReinf &r)
{
    // R-9011 answers use the contributor-totals schema and are signed on evtTotalContrib; every
    // other answer uses evtTotal.
    const bool fechamento = r.Tipo == TTipoRetornoEvento::R9011;
    EXPECT_EQ(fXmllint(r.XML, fechamento ? "evtTotalContrib-v2_01_02.xsd" : "evtTotal-v2_01_02.xsd"), 0);
    const auto v = ApoioTransmissao::fVerificarComXmlsec1(
        r.XML, fechamento ? QStringLiteral("evtTotalContrib") : QStringLiteral("evtTotal"));
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
}

TEST(ClienteReinfRest, BatchesArePostedQueriedAndAnsweredPerEvent)
{
    // Batches stay processing for 3 s: the query right after the post sees it.
    TServicoReinfTeste servico({}, 15000, 3000);
    TCliente c(servico);

    // Table and periodic events, one of them out of the registration's validity.
    const TRespostaEnvioRest envio = c.Cliente->fEnviarLote(fLote({0, 1, 2}));
    ASSERT_TRUE(envio.Ok) << envio.Mensagem.toStdString();
    EXPECT_EQ(envio.HttpStatus, 201);
    // Protocols have the form "2.<yyyymm>.<number>", as in "2.201805.999999" below.
    EXPECT_TRUE(envio.Protocolo.startsWith(QStringLiteral("2."))) << envio.Protocolo.toStdString();
    EXPECT_TRUE(envio.Mensagem.contains(envio.Protocolo));

    const TRespostaConsultaLote cedo = c.Cliente->fConsultarLote(envio.Protocolo);
    ASSERT_TRUE(cedo.Ok) << cedo.Mensagem.toStdString();
    EXPECT_EQ(cedo.Retorno.CdResposta, TRetornoLoteAssincrono::EmProcessamento);
    // While the batch is processing, the answer asks to be queried again.
    EXPECT_TRUE(cedo.fConsultarDeNovo());
    EXPECT_TRUE(cedo.Mensagem.contains(QStringLiteral("ainda está em processamento"))) << cedo.Mensagem.toStdString();
    EXPECT_EQ(fXmllint(QString::fromUtf8(envio.Corpo), "retornoLoteEventosAssincrono-v1_00_00.xsd"), 0);
    EXPECT_EQ(fXmllint(QString::fromUtf8(cedo.Corpo), "retornoLoteEventosAssincrono-v1_00_00.xsd"), 0);

    // Here the pauses really sleep; the busy-answer test records them instead.
    TPoliticaEspera politica(500, 2000, [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
    // 60 is the deadline in seconds for the whole polling.
    const TRespostaConsultaLote fim = c.Cliente->fAguardarLote(envio.Protocolo, 60, politica);
    ASSERT_TRUE(fim.Ok) << fim.Mensagem.toStdString();
    // Event 2 is refused, so the batch ends as processed with errors rather than success.
    EXPECT_EQ(fim.Retorno.CdResposta, TRetornoLoteAssincrono::ProcessadoComErros) << fim.Mensagem.toStdString();
    EXPECT_TRUE(fim.Mensagem.contains(QStringLiteral("eventos recusados")));
    EXPECT_EQ(fXmllint(QString::fromUtf8(fim.Corpo), "retornoLoteEventosAssincrono-v1_00_00.xsd"), 0);
    ASSERT_EQ(fim.Retorno.Eventos.size(), 3u);
    for (int i : {0, 1, 2}) {
        // Answers are found by event Id, not by their position in the batch.
        const auto *e = fim.Retorno.fEvento(fEventos().Id[static_cast<size_t>(i)]);
        ASSERT_NE(e, nullptr) << i;
        pConferirRetorno(e->Retorno);
        EXPECT_EQ(e->Retorno.Tipo, TTipoRetornoEvento::R9001);
        EXPECT_EQ(e->Retorno.NrProtEntr, envio.Protocolo);
        EXPECT_EQ(e->Retorno.IdEv, fEventos().Id[static_cast<size_t>(i)]);
        // Only event 2, of 2018-01, comes before the registration's start, 2018-05; it alone is
        // refused and has no receipt.
        EXPECT_EQ(e->Retorno.fAceito(), i != 2) << i << ": " << e->Retorno.DescRetorno.toStdString();
        EXPECT_EQ(e->Retorno.NrRecArqBase.isEmpty(), i == 2);
    }
    const TRetornoEventoReinf &tomados = fim.Retorno.fEvento(fEventos().Id[1])->Retorno;
    ASSERT_EQ(tomados.Totais.size(), 1u);
    EXPECT_EQ(tomados.Totais[0].Grupo, QStringLiteral("RTom"));
    // 165.0 is the retention of the accepted 2018-05 R-2010.
    EXPECT_DOUBLE_EQ(tomados.Totais[0].VlrCR, 165.0);
    EXPECT_TRUE(fim.Retorno.fEvento(fEventos().Id[2])->Retorno.fTemOcorrencia(QStringLiteral("MS0005")));

    // The closing alone, after the period's receipts: R-9011 with the period's totals.
    const TRespostaEnvioRest fechamento = c.Cliente->fEnviarLote(fLote({3}));
    ASSERT_TRUE(fechamento.Ok) << fechamento.Mensagem.toStdString();
    const TRespostaConsultaLote fechado = c.Cliente->fAguardarLote(fechamento.Protocolo, 30, politica);
    // Not ASSERT_TRUE(Ok): the code shows the result and, through the streamed message, why it
    // failed.
    ASSERT_EQ(fechado.Retorno.CdResposta, TRetornoLoteAssincrono::Sucesso) << fechado.Mensagem.toStdString();
    const TRetornoEventoReinf &r9011 = fechado.Retorno.Eventos.at(0).Retorno;
    EXPECT_EQ(r9011.Tipo, TTipoRetornoEvento::R9011);
    pConferirRetorno(r9011);
    EXPECT_EQ(r9011.IndExistInfo, QStringLiteral("1"));
    ASSERT_FALSE(r9011.Totais.empty());
    // The base is the accepted R-2010's 1500.0; the refused 2018-01 event is in another period.
    EXPECT_DOUBLE_EQ(r9011.Totais[0].VlrBase, 1500.0);

    // The same event sent again: refused with MS0022, carrying the receipt it got first.
    const TRespostaEnvioRest de_novo = c.Cliente->fEnviarLote(fLote({1}));
    ASSERT_TRUE(de_novo.Ok);
    const TRespostaConsultaLote repetido = c.Cliente->fAguardarLote(de_novo.Protocolo, 30, politica);
    ASSERT_EQ(repetido.Retorno.Eventos.size(), 1u) << repetido.Mensagem.toStdString();
    const auto &dup = repetido.Retorno.Eventos[0];
    EXPECT_TRUE(dup.EvtDupl);
    EXPECT_FALSE(dup.Retorno.fAceito());
    EXPECT_TRUE(dup.Retorno.fTemOcorrencia(QStringLiteral("MS0022")));
    // The refusal carries the receipt given to the first submission of the same event.
    EXPECT_EQ(dup.Retorno.NrRecArqBase, tomados.NrRecArqBase);
    pConferirRetorno(dup.Retorno);

    // The receipt query by the event's key finds the same receipt.
    TChaveEventoReinf chave;
    // The key of the accepted R-2010: event, contributor, period, establishment and provider.
    chave.Evento = QStringLiteral("R-2010");
    chave.NrInsc = Cnpj;
    chave.PerApur = QStringLiteral("2018-05");
    chave.TpInscEstab = QStringLiteral("1");
    chave.NrInscEstab = Cnpj;
    chave.CnpjPrestador = QStringLiteral("45763012000106");
    const TRespostaConsultaRecibo recibo = c.Cliente->fConsultarRecibo(chave);
    ASSERT_TRUE(recibo.Ok) << recibo.Mensagem.toStdString();
    EXPECT_EQ(fXmllint(QString::fromUtf8(recibo.Corpo), "retornoRecibosChaveEvento-v1_05_01.xsd"), 0);
    ASSERT_EQ(recibo.Retorno.Eventos.size(), 1u);
    EXPECT_EQ(recibo.Retorno.fReciboAtivo(), tomados.NrRecArqBase);
    EXPECT_EQ(recibo.Retorno.Eventos[0].Id, fEventos().Id[1]);
    // No event exists for 2018-02, so the query answers 404 with an empty list.
    chave.PerApur = QStringLiteral("2018-02");
    const TRespostaConsultaRecibo nenhum = c.Cliente->fConsultarRecibo(chave);
    EXPECT_EQ(nenhum.HttpStatus, 404);
    EXPECT_TRUE(nenhum.Retorno.Eventos.empty());

    // A protocol that is well formed but unknown to the service.
    const TRespostaConsultaLote desconhecido = c.Cliente->fConsultarLote(QStringLiteral("2.201805.999999"));
    EXPECT_FALSE(desconhecido.Ok);
    EXPECT_EQ(desconhecido.HttpStatus, 404);
    EXPECT_EQ(desconhecido.Retorno.CdResposta, TRetornoLoteAssincrono::LoteNaoEncontrado);
    EXPECT_TRUE(desconhecido.Mensagem.contains(QStringLiteral("confira o protocolo")));
}

// Each fault mode of the service reaches the caller as its HTTP status with a message
// that says what to do; 423 and 429 are the ones to be tried again later.
TEST(ClienteReinfRest, FaultModesComeBackWithTheirMessage)
{
    // One fault case: the fault injected, whether a query or a post triggers it, the status and
    // message snippet expected, and whether the answer says to try later.
    struct TCaso
    {
        const char *nome;
        TFalha falha;
        bool consulta;
        int status;
        const char *mensagem;
        bool maisTarde;
    };
    const TCaso casos[] = {
        {"422", TFalha::Http422, false, 422, "corrija as ocorrências abaixo", false},
        {"423", TFalha::Http423, false, 423, "aguarde alguns minutos e tente novamente", true},
        {"429", TFalha::Http429, true, 429, "aguarde alguns minutos antes de consultar", true},
        {"500 no envio", TFalha::Http500, false, 500, "identificador do erro", false},
        {"500 na consulta", TFalha::Http500, true, 500, "Erro interno na EFD-Reinf", false},
    };
    for (const TCaso &caso : casos) {
        // A fresh service per case, so that one fault does not leak into the next.
        TServicoReinfTeste servico({caso.falha});
        TCliente c(servico);
        TRespostaRest r;
        if (caso.consulta)
            r = c.Cliente->fConsultarLote(QStringLiteral("2.201806.1"));
        else
            r = c.Cliente->fEnviarLote(fLote({0}));
        EXPECT_FALSE(r.Ok) << caso.nome;
        EXPECT_EQ(r.HttpStatus, caso.status) << caso.nome;
        EXPECT_TRUE(r.Mensagem.contains(QString::fromUtf8(caso.mensagem))) << caso.nome << ": " << r.Mensagem.toStdString();
        EXPECT_EQ(r.fTentarMaisTarde(), caso.maisTarde) << caso.nome;
    }
    // The 422's occurrences are listed for the user.
    TServicoReinfTeste recusa({TFalha::Http422});
    // The temporary client lives until the end of this statement; `r` keeps the answer.
    const TRespostaEnvioRest r = TCliente(recusa).Cliente->fEnviarLote(fLote({0}));
    ASSERT_FALSE(r.Retorno.Ocorrencias.empty());
    EXPECT_TRUE(r.Mensagem.contains(r.Retorno.Ocorrencias[0].Codigo + QStringLiteral(" - "))) << r.Mensagem.toStdString();
}

// A query answered 429 (a post answered 423) waits, longer each time, and gets through
// once the service lets it; a deadline that the next wait would pass ends the polling
// with the last answer.
TEST(ClienteReinfRest, BusyAnswersAreWaitedOutWithGrowingPauses)
{
    // A service that answers 429 to the batch query three times before giving the result, as the
    // three recorded pauses below show.
    TServicoReinfTeste servico({TFalha::Http429}, 15000, 0, 3);
    TCliente c(servico);
    const TRespostaEnvioRest envio = c.Cliente->fEnviarLote(fLote({0}));
    ASSERT_TRUE(envio.Ok) << envio.Mensagem.toStdString();
    std::vector<int> esperas;
    TPoliticaEspera politica(1000, 60000, [&](int ms) { esperas.push_back(ms); });
    const TRespostaConsultaLote r = c.Cliente->fAguardarLote(envio.Protocolo, 600, politica);
    EXPECT_TRUE(r.Ok) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Retorno.CdResposta, TRetornoLoteAssincrono::Sucesso);
    // Three refusals, three waits: each at least the service's Retry-After and growing.
    ASSERT_EQ(esperas.size(), 3u);
    // The first pause is the policy's 1000 ms, and each one doubles: 1000, 2000, 4000.
    EXPECT_EQ(esperas, (std::vector<int>{1000, 2000, 4000}));

    // A busy reception (423: nothing received) is posted again after the same pauses.
    TServicoReinfTeste ocupado({TFalha::Http423}, 15000, 0, 2);
    std::vector<int> esperasEnvio;
    TPoliticaEspera envioPolitica(1000, 60000, [&](int ms) { esperasEnvio.push_back(ms); });
    const TRespostaEnvioRest aceito = TCliente(ocupado).Cliente->fEnviarLote(fLote({0}), 600, envioPolitica);
    EXPECT_TRUE(aceito.Ok) << aceito.Mensagem.toStdString();
    EXPECT_EQ(esperasEnvio, (std::vector<int>{1000, 2000}));

    // No count given: this service keeps answering 429, so only the deadline ends the polling.
    TServicoReinfTeste sempre({TFalha::Http429});
    TCliente c2(sempre);
    std::vector<int> poucas;
    TPoliticaEspera curta(1000, 60000, [&](int ms) { poucas.push_back(ms); });
    const TRespostaConsultaLote desiste = c2.Cliente->fAguardarLote(QStringLiteral("2.201806.1"), 5, curta);
    EXPECT_EQ(desiste.HttpStatus, 429);
    EXPECT_EQ(poucas, (std::vector<int>{1000, 2000}));  // 1 + 2 s; the next 4 s would pass 5 s
}

TEST(ClienteReinfRest, KeysProtocolsAndAddressesAreCheckedBeforeAnythingIsSent)
{
    TChaveEventoReinf r2020;
    r2020.Evento = QStringLiteral("R-2020");
    r2020.NrInsc = QStringLiteral("11.222.333/0001-81");
    r2020.PerApur = QStringLiteral("2018-05");
    r2020.NrInscEstab = QStringLiteral("1122233300018");
    r2020.TpInscTomador = QStringLiteral("4");
    r2020.NrInscTomador = QStringLiteral("123456789012");
    // The path is built from the key: "R-2020" becomes "R2020", the formatted CNPJ becomes the
    // root "11222333", and both establishment numbers are padded to 14 digits.
    EXPECT_EQ(r2020.fCaminho(), QStringLiteral("R2020/1/11222333/2018-05/01122233300018/4/00123456789012"));
    TChaveEventoReinf uniao = r2020;
    uniao.Evento = QStringLiteral("R1000");
    uniao.InscricaoCompleta = true;
    // With InscricaoCompleta, the full 14-digit CNPJ is used, and an R1000 path carries only the
    // event, the type and the number.
    EXPECT_EQ(uniao.fCaminho(), QStringLiteral("R1000/1/11222333000181"));

    struct TCaso
    {
        const char *nome;
        std::function<void(TChaveEventoReinf &)> mudar;
        const char *erro;
    };
    // Each case spoils one field; fCaminho must throw, and the message must name the field or the
    // event.
    const TCaso casos[] = {
        {"evento desconhecido", [](TChaveEventoReinf &k) { k.Evento = QStringLiteral("R-5001"); }, "não atende ao evento"},
        {"caractere de endereço", [](TChaveEventoReinf &k) { k.NrInscTomador = QStringLiteral("12%2F34"); }, "nrInscTomador"},
        {"período", [](TChaveEventoReinf &k) { k.PerApur = QStringLiteral("2018-13"); }, "perApur"},
        {"tipo do tomador", [](TChaveEventoReinf &k) { k.TpInscTomador = QStringLiteral("2"); }, "tpInscTomador"},
        {"inscrição curta", [](TChaveEventoReinf &k) { k.NrInsc = QStringLiteral("1234"); }, "nrInsc"},
    };
    for (const TCaso &c : casos) {
        TChaveEventoReinf k = r2020;
        c.mudar(k);
        try {
            (void)k.fCaminho();
            ADD_FAILURE() << c.nome;
        } catch (const ECvxReinfException &e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.erro))) << c.nome << ": " << e.Mensagem().toStdString();
        }
    }

    // A protocol that would change the address never leaves; a table without REST
    // addresses is refused rather than replaced by the tax authority's.
    TServicoReinfTeste servico;
    TCliente c(servico);
    // A protocol with "/../" would change the request's path, so it is refused with an exception.
    EXPECT_THROW((void)c.Cliente->fConsultarLote(QStringLiteral("2.201806.1/../../x")), ECvxReinfException);
    TServicosReinfIni soSoap;
    // Keeps the service's table text only up to its "[ReinfRest_H]" header, which leaves the table
    // without that section.
    soSoap.pCarregarTexto(servico.fIniServicos().section(QStringLiteral("[ReinfRest_H]"), 0, 0));
    // The third argument picks the environment: true gives the restricted-production addresses and
    // false the production ones, as the two checks below show.
    TClienteReinfRest semRest(c.Reinf.SSL(), soSoap, true);
    try {
        (void)semRest.fEnviarLote(fLote({0}));
        ADD_FAILURE() << "sem endereço";
    } catch (const ECvxDFeException &e) {
        // The message names the section that is missing.
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("[ReinfRest_H]"))) << e.Mensagem().toStdString();
    }
    // The built-in table knows both environments.
    TServicosReinfIni embutido;
    embutido.pCarregarTexto(TServicosReinfIni::fTextoEmbutido());
    EXPECT_EQ(TClienteReinfRest(c.Reinf.SSL(), embutido, true).fUrl(TServicosReinfIni::ChaveRecepcaoLotes),
              QStringLiteral("https://pre-reinf.receita.economia.gov.br/recepcao/lotes"));
    EXPECT_EQ(TClienteReinfRest(c.Reinf.SSL(), embutido, false).fUrl(TServicosReinfIni::ChaveConsultaLotes),
              QStringLiteral("https://reinf.receita.economia.gov.br/consulta/lotes"));
}

// Every status of the services has a message that tells what to do.
TEST(ClienteReinfRest, EveryStatusHasAMessageSayingWhatToDo)
{
    using namespace MensagensReinfRest;
    struct TCaso
    {
        int status;
        const char *trecho;
    };
    // Each HTTP status of a post, with a snippet its message must contain.
    const TCaso http[] = {{413, "lotes menores"}, {415, "confira o lote"}, {423, "aguarde"}, {429, "aguarde"},
                          {495, "renove ou troque o certificado"}, {496, "renove ou troque o certificado"},
                          {500, "tente novamente mais tarde"}};
    for (const TCaso &c : http)
        EXPECT_TRUE(fMensagemHttp(TServicoRest::EnvioLote, c.status).contains(QString::fromUtf8(c.trecho))) << c.status;
    // An unexpected status: a query is simply asked again; a post may have been received,
    // so it is not advised to be sent again.
    EXPECT_TRUE(fMensagemHttp(TServicoRest::ConsultaLote, 502).contains(QStringLiteral("tente novamente mais tarde")));
    // A post answered 502 gets no advice to try again, since the batch may already have been
    // received.
    EXPECT_FALSE(fMensagemHttp(TServicoRest::EnvioLote, 502).contains(QStringLiteral("tente novamente")));
    // Batch query codes mapped to the advice in their messages; 99 is treated like the
    // still-processing code 1.
    const TCaso consulta[] = {{1, "consulte novamente mais tarde"}, {2, "com sucesso"}, {3, "corrija os eventos"},
                              {8, "corrija-as e consulte novamente"}, {9, "confira o protocolo"},
                              {99, "consulte novamente mais tarde"}};
    for (const TCaso &c : consulta)
        EXPECT_TRUE(fMensagemConsulta(c.status, QStringLiteral("2.201806.1")).contains(QString::fromUtf8(c.trecho)))
            << c.status;
}

} // namespace
