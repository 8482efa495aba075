// The transmission columns of a staged row over a real Firebird database: what a send,
// a batch return and a query return leave in the row, and the stored XML.

#include "LinhasStagingTeste.h"

#include "common/RotinasTexto.h"
#include "common/RotinasXmlTexto.h"
#include "export/staging/LeituraRetornoStaging.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/TCompactacaoService.h"
#include "export/staging/rTransmissao.h"
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>

using namespace LinhasStagingTeste;

namespace {

// Every row in this file lives in table 2010; the raw UPDATE statements below spell TabRe2010 and
// its _2010 columns out by hand, so this constant and those texts must change together.
constexpr int Tabela = 2010;

// Turns a UTF-8 literal into QString so the accented, CJK and emoji text in the cases reaches the
// code under test byte for byte.
QString u(const char *t) { return QString::fromUtf8(t); }

// Reads a saved return from the retornos folder under the test data directory; a missing or
// unreadable file gives an empty QString, which the parameterized tests reject up front with
// ASSERT_FALSE(caso.retorno.isEmpty()) instead of comparing against nothing.
QString fArquivo(const char *nome)
{
    QFile f(QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A staged row of the table told apart from the others by its counterpart code.
rTransmissao fTransmissao(int codig)
{
    // Only Codig differs from the base row, so codes 1 to 3 address the three rows the fixture
    // inserts; Consulta.Empre is copied from the row so both parts of the transmission name the
    // same Empre.
    rTransmissao t;
    t.nTabela = Tabela;
    t.Exportacao = fLinhaBase();
    t.Exportacao.Codig = codig;
    t.Consulta.Empre = t.Exportacao.Empre;
    return t;
}

// Scans every row of the table and returns the first whose CODIG matches, or an empty map when
// none does; columns come keyed by their upper-case names without the _2010 suffix, as every
// lookup in this file assumes.
QVariantMap fLinhaDe(int codig)
{
    for (const QVariantMap &linha : fLinhas(Tabela))
        if (linha.value(QStringLiteral("CODIG")).toInt() == codig)
            return linha;
    return {};
}

// A batch of several events, each signed with its own digest.
QString fLote(int eventos)
{
    QString lote = u("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_02\"><loteEventos>");
    // Each %1 in the template takes i, so event i gets an evento id made of the fixed digits
    // followed by i, an inner id ID followed by i, a name ending in i and a DigestValue ending in
    // i followed by '='; the multi-byte name checks that non-ASCII text is stored unchanged.
    for (int i = 1; i <= eventos; ++i) {
        lote += u("<evento id=\"ID112345678000000202405101200000000%1\"><Reinf><evtServTom id=\"ID%1\">"
                  "<nmRazao>Construções São João – € ✓ 日本 %1</nmRazao></evtServTom>"
                  "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference>"
                  "<DigestValue>ZGlnZXN0%1=</DigestValue></Reference></SignedInfo></Signature></Reinf></evento>")
                    .arg(i);
    }
    // The batch is closed once after the loop, so fLote(0) still gives a well-formed empty
    // loteEventos.
    return lote + u("</loteEventos></Reinf>");
}

// Runs over the test database prepared by TTesteComBanco and adds three rows of table 2010 with
// Codig 1, 2 and 3, so each test can change one and check that the others stayed as they were.
class Transmissao : public TTesteComBanco
{
protected:
    void SetUp() override
    {
        TTesteComBanco::SetUp();
        // If the base SetUp failed fatally, stop here rather than stack insert failures on top of
        // the real cause.
        if (HasFatalFailure())
            return;
        for (int codig = 1; codig <= 3; ++codig) {
            rExportacao l = fLinhaBase();
            l.Codig = codig;
            // ASSERT in SetUp ends the setup at the first failed insert, and gtest then skips the
            // test body.
            ASSERT_TRUE(fInserir(Tabela, l));
        }
    }

    // Collects what the code under test would show the user, so tests can require no message or an
    // exact list in order.
    TMensagensGravadas mensagens;
    TBaseExportacaoDAO dao;
};

TEST_F(Transmissao, EnvioGravaEmCadaLinhaOSeuEventoEOLoteAPartirDele)
{
    // As a send does: each row in the order of the batch, then its event leaves the XML.
    QString lote = fLote(3);
    // enviados keeps, at index codig - 1, the batch exactly as it stood when that row was saved:
    // row 1 gets all three events, row 2 events 2 and 3, row 3 only event 3.
    QStringList enviados;
    for (int codig = 1; codig <= 3; ++codig) {
        const rTransmissao t = fTransmissao(codig);
        enviados << lote;
        EXPECT_TRUE(dao.pSalvarXMLEnvioConsulta(lote, t));
        // The event id and digest are taken from the first evento still in the batch, which is why
        // the batch is cut only after this call.
        EXPECT_TRUE(dao.pSalvarDadosDoEnvioConsulta(lote, t));
        EXPECT_TRUE(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        // Dropping the first evento makes the next row read the next event's id and digest;
        // cutting before the saves would shift each row one event along.
        lote = fRemovePrimeiraTagEventoNoXML(lote);
    }
    // ASSERT so the column checks below do not run against rows a failed save left partly written.
    ASSERT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    for (int codig = 1; codig <= 3; ++codig) {
        SCOPED_TRACE(codig);
        const QVariantMap linha = fLinhaDe(codig);
        EXPECT_EQ(linha.value(QStringLiteral("EVENT")).toString(),
                  QStringLiteral("ID112345678000000202405101200000000%1").arg(codig));
        EXPECT_EQ(linha.value(QStringLiteral("HASHE")).toString(), QStringLiteral("ZGlnZXN0%1=").arg(codig));
        EXPECT_EQ(linha.value(QStringLiteral("FLUXO")).toInt(), static_cast<int>(TFluxoExportacao::EnvioLote));
        // Nothing in this test writes a status, so STATU stays NULL as inserted.
        EXPECT_TRUE(linha.value(QStringLiteral("STATU")).isNull());
        const QString armazenado = linha.value(QStringLiteral("XMLEN")).toString();
        // XMLEN holds the compressed Base64 form, not the raw XML; GetXMLBanco turns it back into
        // exactly that row's batch, compared as UTF-8 bytes.
        EXPECT_TRUE(TCompactacaoService::isValidBase64(armazenado));
        EXPECT_EQ(TCompactacaoService::GetXMLBanco(armazenado).toUtf8(), enviados.at(codig - 1).toUtf8());
    }
}

TEST_F(Transmissao, LoteSemEventoNemAssinaturaGravaEventoEHashVazios)
{
    const rTransmissao t = fTransmissao(1);
    // Stale values first, so the test can tell a write of empty text from a column left alone.
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("UPDATE TabRe2010 SET Event_2010 = 'ANTIGO', Hashe_2010 = 'ANTIGO' WHERE Codig_2010 = 1")));
    EXPECT_TRUE(dao.pSalvarDadosDoEnvioConsulta(u("<Reinf><loteEventos></loteEventos></Reinf>"), t));
    const QVariantMap linha = fLinhaDe(1);
    EXPECT_EQ(linha.value(QStringLiteral("EVENT")), QVariant(QString()));
    // isNull is checked separately so a NULL column cannot pass as empty text.
    EXPECT_FALSE(linha.value(QStringLiteral("EVENT")).isNull());
    EXPECT_EQ(linha.value(QStringLiteral("HASHE")).toString(), QString());
    EXPECT_FALSE(linha.value(QStringLiteral("HASHE")).isNull());
}

TEST_F(Transmissao, EnvioEmGrupoGravaNoFimEFalhaDesfazSoAPropria)
{
    const QString lote = fLote(1);
    {
        // Writes made while grupo is in scope are kept together and are expected to be committed
        // by the time the block closes; the reconnect below checks that.
        TGrupoGravacoes grupo;
        for (int codig = 1; codig <= 3; ++codig) {
            const rTransmissao t = fTransmissao(codig);
            EXPECT_TRUE(dao.pSalvarXMLEnvioConsulta(lote, t));
            EXPECT_TRUE(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        }
        // A response code longer than its column: this write alone fails.
        EXPECT_FALSE(dao.pSalvarDadosDoRetornoConsulta(u("<nrProtEntr>P2</nrProtEntr><cdStatus>12345678901</cdStatus>"),
                                          fTransmissao(2)));
        // A later write in the same group still succeeds and survives: the failure undid only the
        // return data of row 2, not the other writes.
        EXPECT_TRUE(dao.pSalvarStatus(TStatusExportacao::Finalizado, fTransmissao(2)));
    }
    // The failed write shows exactly one message; the grouped writes that worked show none.
    ASSERT_EQ(mensagens.textos, QStringList{u("Não foi possível salvar os dados do retorno da consulta !")});
    // What survives a new connection was committed.
    TDm::instance().pDesconectar();
    ASSERT_TRUE(TBancoTeste::instancia().fConectar());
    for (int codig = 1; codig <= 3; ++codig) {
        SCOPED_TRACE(codig);
        const QVariantMap linha = fLinhaDe(codig);
        // 1 is EnvioLote, the value FluxoEStatusJuntos also pins.
        EXPECT_EQ(linha.value(QStringLiteral("FLUXO")).toInt(), 1);
        EXPECT_EQ(TCompactacaoService::GetXMLBanco(linha.value(QStringLiteral("XMLEN")).toString()), lote);
    }
    // The protocol P2 from the failed write never reached row 2.
    EXPECT_TRUE(fLinhaDe(2).value(QStringLiteral("PROTO")).isNull());
    EXPECT_EQ(fLinhaDe(2).value(QStringLiteral("STATU")).toInt(), static_cast<int>(TStatusExportacao::Finalizado));
}

TEST_F(Transmissao, SemConexaoCadaOperacaoAvisaENadaQuebra)
{
    // Dropping the connection first makes every call below take its failure path.
    TDm::instance().pDesconectar();
    const rTransmissao t = fTransmissao(1);
    // Without a connection the sequence reads as 0 and a message is shown.
    EXPECT_EQ(dao.getSeque(t), 0);
    EXPECT_FALSE(dao.fDuplicarRegistroComOperacaoParaAlterar(Tabela, t.Exportacao));
    EXPECT_FALSE(dao.pSalvarXMLEnvioConsulta(fLote(1), t));
    EXPECT_FALSE(dao.pSalvarDadosDoRetornoConsulta(fArquivo("lote-processado-1_03_02.xml"), t));
    EXPECT_TRUE(dao.getXmlRetorno(t).isEmpty());
    EXPECT_TRUE(dao.fPegarTodosRegistrosComMesmoProtocolo(QStringLiteral("P"), Tabela).isEmpty());
    // The list fixes count and order: seven messages for six calls, since the duplication shows
    // the sequence message before its own, while getXmlRetorno and
    // fPegarTodosRegistrosComMesmoProtocolo report their failure only through a message and an
    // empty result.
    EXPECT_EQ(mensagens.textos,
              (QStringList{u("Não foi possível consultar o número da sequência !"),
                           u("Não foi possível consultar o número da sequência !"),
                           u("Não foi possível duplicar o registro !"), u("Não foi possível salvar o XML de envio!"),
                           u("Não foi possível salvar os dados do retorno da consulta !"),
                           u("Não foi possível consultar detalhes do dado !"),
                           u("Não foi possível consultar o lista de dados do protocolo !")}));
    // After reconnecting, XMLEN of row 1 is still NULL: the failed save wrote nothing.
    ASSERT_TRUE(TBancoTeste::instancia().fConectar());
    EXPECT_TRUE(fLinhaDe(1).value(QStringLiteral("XMLEN")).isNull());
}

// The id of the sent event is the second item of the batch's content split at double
// quotes (and line breaks), however the batch is laid out.
TEST(DadosDoEnvioLote, IdEOSegundoItemDoConteudo)
{
    // Layouts with line breaks, a lone CR inside the id, an unclosed quote, no quote, a single
    // quote, an empty batch, no loteEventos at all, and a real three-event batch; each is checked
    // against the same split computed independently.
    const QStringList lotes = {
        u("<loteEventos><evento id=\"ID1\"><a x=\"1\"/></evento></loteEventos>"),
        u("<loteEventos>\n  <evento id=\"ID1\">\n</evento></loteEventos>"),
        u("<loteEventos><evento id=\"ID\r1\"/></loteEventos>"),
        u("<loteEventos><evento id=\"ID1/></loteEventos>"),
        u("<loteEventos><evento/></loteEventos>"),
        u("<loteEventos>\"</loteEventos>"),
        u("<loteEventos></loteEventos>"),
        u("<Reinf/>"),
        fLote(3)};
    // Items count from 1: the first batch's content '<evento id="ID1"><a x="1"/></evento>' splits
    // at quotes into '<evento id=', 'ID1', '><a x=' and so on, so item 2 is ID1.
    for (const QString &lote : lotes)
        EXPECT_EQ(fDadosDoEnvioLote(lote).Event,
                  fPegarItem(fValorTagXML(u("loteEventos"), lote), u("\""), 2)) << lote.toStdString();
    EXPECT_EQ(fDadosDoEnvioLote(lotes.first()).Event, u("ID1"));
    // A lone CR stays inside the id rather than splitting it.
    EXPECT_EQ(fDadosDoEnvioLote(lotes.at(2)).Event, u("ID\r1"));
}

// --- batch return ------------------------------------------------------------------

struct CasoRetornoLote
{
    const char *nome;
    QString retorno;
    const char *proto;          // what Proto holds afterwards
    const char *recar;          // what RecAr holds afterwards
    std::optional<QDateTime> dtrec; // nullopt: NULL
    // What Respo holds afterwards: the cdStatus text, or empty text when there is none.
    const char *respo;
    TStatusExportacao status;   // from pSalvarStatus of the return
};

class RetornoLote : public Transmissao, public testing::WithParamInterface<CasoRetornoLote> {};

TEST_P(RetornoLote, GravaProtocoloReciboDataEResposta)
{
    const CasoRetornoLote &caso = GetParam();
    // An empty return here would mean its fixture file could not be read.
    ASSERT_FALSE(caso.retorno.isEmpty());
    // A row that already holds a protocol and a receipt from an earlier return.
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("UPDATE TabRe2010 SET Proto_2010 = 'PROTO-ANTERIOR', RecAr_2010 = 'RECAR-ANTERIOR',"
                       " Dtrec_2010 = '2001-01-01 01:01:01', Respo_2010 = 'ANT' WHERE Codig_2010 = 2")));
    // Row 2 is the target; rows 1 and 3 are checked at the end to stay untouched.
    const rTransmissao t = fTransmissao(2);
    // The same return goes through the three writes a batch return makes: the XML, the data
    // columns, then the status.
    EXPECT_TRUE(dao.pSalvarXMLDoRetornoLote(caso.retorno, t));
    EXPECT_TRUE(dao.pSalvarDadosDoRetornoConsulta(caso.retorno, t));
    // This overload of pSalvarStatus takes the return text, and the cases show the status
    // following its cdRetorno.
    EXPECT_TRUE(dao.pSalvarStatus(caso.retorno, t));
    ASSERT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();

    const QVariantMap linha = fLinhaDe(2);
    // Proto and RecAr keep their earlier values when the return has no nrProtEntr or nrRecArqBase.
    EXPECT_EQ(linha.value(QStringLiteral("PROTO")).toString(), u(caso.proto));
    EXPECT_EQ(linha.value(QStringLiteral("RECAR")).toString(), u(caso.recar));
    const QVariant dtrec = linha.value(QStringLiteral("DTREC"));
    if (caso.dtrec) {
        EXPECT_EQ(dtrec.toDateTime(), *caso.dtrec);
    } else {
        EXPECT_TRUE(dtrec.isNull()) << dtrec.toString().toStdString();
    }
    EXPECT_EQ(linha.value(QStringLiteral("RESPO")).toString(), u(caso.respo));
    // An absent cdStatus writes empty text, never NULL.
    EXPECT_FALSE(linha.value(QStringLiteral("RESPO")).isNull());
    EXPECT_EQ(linha.value(QStringLiteral("STATU")).toInt(), static_cast<int>(caso.status));
    // getXmlRetorno hands back the stored return exactly as saved.
    EXPECT_EQ(dao.getXmlRetorno(t).toUtf8(), caso.retorno.toUtf8());
    // The other rows are untouched.
    EXPECT_TRUE(fLinhaDe(1).value(QStringLiteral("DTREC")).isNull());
    EXPECT_TRUE(fLinhaDe(3).value(QStringLiteral("STATU")).isNull());
}

// Builds a local QDateTime to compare with what the date columns read back.
QDateTime dh(int a, int m, int d, int h = 0, int mi = 0, int s = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi, s)); }

// Traced through the cases: nrProtEntr ' 1.2.3 ' is trimmed to 1.2.3, dhProcess
// '2018-06-10T10:20:30.123-03:00' reads back as 10:20:30, an impossible date (30 February) or time
// (25:61) writes NULL, a date alone gives midnight, and the status follows cdRetorno: 0
// Finalizado, 1 Erro, 2 Aguardando, 3 Consultar, 7 Nenhum, none Finalizado.
INSTANTIATE_TEST_SUITE_P(
    Retornos, RetornoLote,
    testing::Values(
        CasoRetornoLote{"Completo",
                        u("<retornoLoteEventos><status><cdStatus>201</cdStatus></status><evento>"
                          "<ideStatus><cdRetorno>0</cdRetorno></ideStatus><nrProtEntr> 1.2.3 </nrProtEntr>"
                          "<dhProcess>2018-06-10T10:20:30.123-03:00</dhProcess>"
                          "<nrRecArqBase>1020-2018-05-1</nrRecArqBase></evento></retornoLoteEventos>"),
                        "1.2.3", "1020-2018-05-1", dh(2018, 6, 10, 10, 20, 30), "201", TStatusExportacao::Finalizado},
        CasoRetornoLote{"SemProtocoloNemReciboMantemOsAnteriores",
                        u("<status><cdStatus>401</cdStatus></status><ideStatus><cdRetorno>1</cdRetorno>"
                          "<descRetorno>Erro</descRetorno></ideStatus><dhProcess>2018-06-10T10:20:30</dhProcess>"),
                        "PROTO-ANTERIOR", "RECAR-ANTERIOR", dh(2018, 6, 10, 10, 20, 30), "401", TStatusExportacao::Erro},
        CasoRetornoLote{"SemDataGravaNulo",
                        u("<cdStatus>2</cdStatus><ideStatus><cdRetorno>2</cdRetorno></ideStatus><nrProtEntr>P</nrProtEntr>"),
                        "P", "RECAR-ANTERIOR", std::nullopt, "2", TStatusExportacao::Aguardando},
        CasoRetornoLote{"DataInvalidaGravaNulo",
                        u("<cdStatus>2</cdStatus><ideStatus><cdRetorno>3</cdRetorno></ideStatus>"
                          "<dhProcess>2018-02-30T10:20:30</dhProcess>"),
                        "PROTO-ANTERIOR", "RECAR-ANTERIOR", std::nullopt, "2", TStatusExportacao::Consultar},
        CasoRetornoLote{"HoraInvalidaGravaNulo",
                        u("<cdStatus>2</cdStatus><dhProcess>2018-06-10T25:61:00</dhProcess>"),
                        "PROTO-ANTERIOR", "RECAR-ANTERIOR", std::nullopt, "2", TStatusExportacao::Finalizado},
        CasoRetornoLote{"SoDataEMeiaNoite",
                        u("<cdStatus>2</cdStatus><ideStatus><cdRetorno>7</cdRetorno></ideStatus>"
                          "<dhProcess>2018-05-10</dhProcess>"),
                        "PROTO-ANTERIOR", "RECAR-ANTERIOR", dh(2018, 5, 10), "2", TStatusExportacao::Nenhum},
        CasoRetornoLote{"SemCdStatusGravaRespostaVazia", u("<retornoLoteEventos/>"), "PROTO-ANTERIOR",
                        "RECAR-ANTERIOR", std::nullopt, "", TStatusExportacao::Finalizado},
        CasoRetornoLote{"LoteProcessado_1_03_02", fArquivo("lote-processado-1_03_02.xml"),
                        "1.2.201805.00000000000000000000000000000000000001", "1020-2018-05-0000000001",
                        dh(2018, 6, 10, 10, 20, 30), "2", TStatusExportacao::Finalizado},
        CasoRetornoLote{"LoteProcessado_1_03_00", fArquivo("lote-processado-1_03_00.xml"),
                        "1.2.201804.00000000000000000000000000000000000009", "1020-2018-04-0000000009",
                        dh(2018, 5, 10), "2", TStatusExportacao::Finalizado}),
    [](const testing::TestParamInfo<CasoRetornoLote> &info) { return std::string(info.param.nome); });

// --- query return ------------------------------------------------------------------

struct CasoRetornoConsulta
{
    const char *nome;
    QString retorno;
    std::optional<QDateTime> data; // Dtrec and Dtpro; nullopt: NULL
    // Respo, Recib and RecAr expected afterwards; an empty text means the return had no value and
    // the column holds empty text.
    const char *respo;
    const char *recib;
    const char *recar;
};

class RetornoConsulta : public Transmissao, public testing::WithParamInterface<CasoRetornoConsulta> {};

TEST_P(RetornoConsulta, GravaTodasAsColunasDaConsulta)
{
    const CasoRetornoConsulta &caso = GetParam();
    ASSERT_FALSE(caso.retorno.isEmpty());
    // Row 3 starts with a batch protocol and stale values in every column the query return may
    // write.
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("UPDATE TabRe2010 SET Proto_2010 = 'P-LOTE', Dtrec_2010 = '2001-01-01 01:01:01',"
                       " Dtpro_2010 = '2001-01-01 01:01:01', Respo_2010 = 'ANT', Recib_2010 = 'ANT',"
                       " RecAr_2010 = 'ANT' WHERE Codig_2010 = 3")));
    const rTransmissao t = fTransmissao(3);
    // Flow, return XML, then data: the writes a query return makes, so FLUXO and XMLRT are checked
    // along with the data.
    EXPECT_TRUE(dao.pSalvarFluxo(TFluxoExportacao::RetornoEventos, t));
    EXPECT_TRUE(dao.pSalvarXMLRetornoConsulta(caso.retorno, t));
    // Here pSalvarDadosDoRetornoLote writes Dtrec, Dtpro, Respo, Recib and RecAr from the query
    // return and leaves Proto alone.
    EXPECT_TRUE(dao.pSalvarDadosDoRetornoLote(caso.retorno, t));
    ASSERT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();

    const QVariantMap linha = fLinhaDe(3);
    for (const char *coluna : {"DTREC", "DTPRO"}) {
        const QVariant v = linha.value(QLatin1String(coluna));
        if (caso.data) {
            EXPECT_EQ(v.toDateTime(), *caso.data) << coluna;
        } else {
            EXPECT_TRUE(v.isNull()) << coluna;
        }
    }
    for (const auto &[coluna, esperado] : {std::pair{"RESPO", caso.respo}, std::pair{"RECIB", caso.recib},
                                          std::pair{"RECAR", caso.recar}}) {
        const QVariant v = linha.value(QLatin1String(coluna));
        EXPECT_EQ(v.toString(), u(esperado)) << coluna;
        EXPECT_FALSE(v.isNull()) << coluna << ": an absent value is written as an empty text";
    }
    // The query return never overwrites the protocol the batch return stored.
    EXPECT_EQ(linha.value(QStringLiteral("PROTO")).toString(), QStringLiteral("P-LOTE"));
    EXPECT_EQ(linha.value(QStringLiteral("FLUXO")).toInt(), static_cast<int>(TFluxoExportacao::RetornoEventos));
    EXPECT_EQ(dao.getXmlRetorno(t).toUtf8(), caso.retorno.toUtf8());
}

// In the full case Respo takes the first codResp (MS1 of MS1 and MS2), Recib the nrProtEntr, RecAr
// the nrRecArqBase, and dhProcess '2018-06-15T14:00:05Z' reads back as 14:00:05; a return with
// none of them writes empty texts and NULL dates over the stale ones.
INSTANTIATE_TEST_SUITE_P(
    Retornos, RetornoConsulta,
    testing::Values(
        CasoRetornoConsulta{"Completo",
                            u("<retornoEventos><evento><ideStatus><cdRetorno>0</cdRetorno></ideStatus>"
                              "<regOcorrs><codResp>MS1</codResp></regOcorrs><regOcorrs><codResp>MS2</codResp>"
                              "</regOcorrs><nrProtEntr>1.8.9</nrProtEntr><dhProcess>2018-06-15T14:00:05Z</dhProcess>"
                              "<nrRecArqBase>1099-1</nrRecArqBase></evento></retornoEventos>"),
                            dh(2018, 6, 15, 14, 0, 5), "MS1", "1.8.9", "1099-1"},
        CasoRetornoConsulta{"SemNadaGravaVazioENulo", u("<retornoEventos/>"), std::nullopt, "", "", ""},
        CasoRetornoConsulta{"Consulta_1_03_02", fArquivo("consulta-1_03_02.xml"), dh(2018, 6, 15, 14, 0, 0),
                            "MS2001", "1.8.201805.00000000000000000000000000000000000123",
                            "1099-2018-05-0000000123"},
        CasoRetornoConsulta{"ConsultaSemMovimento_1_03_00", fArquivo("consulta-sem-movimento-1_03_00.xml"),
                            dh(2018, 6, 15, 14, 0, 1), "", "1.8.201805.00000000000000000000000000000000000124", ""}),
    [](const testing::TestParamInfo<CasoRetornoConsulta> &info) { return std::string(info.param.nome); });

TEST_F(Transmissao, FluxoEStatusJuntos)
{
    const rTransmissao t = fTransmissao(1);
    // One call writes both columns: EnvioLote with Erro reads back as 1 and 1, RetornoEventos with
    // Consultar as 2 and 3.
    EXPECT_TRUE(dao.pSalvarFluxoStatus(TFluxoExportacao::EnvioLote, TStatusExportacao::Erro, t));
    EXPECT_EQ(fLinhaDe(1).value(QStringLiteral("FLUXO")).toInt(), 1);
    EXPECT_EQ(fLinhaDe(1).value(QStringLiteral("STATU")).toInt(), 1);
    EXPECT_TRUE(dao.pSalvarFluxoStatus(TFluxoExportacao::RetornoEventos, TStatusExportacao::Consultar, t));
    EXPECT_EQ(fLinhaDe(1).value(QStringLiteral("FLUXO")).toInt(), 2);
    EXPECT_EQ(fLinhaDe(1).value(QStringLiteral("STATU")).toInt(), 3);
    // Only the target row changes.
    EXPECT_TRUE(fLinhaDe(2).value(QStringLiteral("FLUXO")).isNull());
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// --- the stored XML ----------------------------------------------------------------

class XmlGuardado : public Transmissao, public testing::WithParamInterface<QString> {};

TEST_P(XmlGuardado, VoltaDoBancoByteAByte)
{
    const QString xml = GetParam();
    const rTransmissao t = fTransmissao(1);
    // Both XML columns get the same text, to check they are stored the same way.
    EXPECT_TRUE(dao.pSalvarXMLRetornoConsulta(xml, t));
    EXPECT_TRUE(dao.pSalvarXMLEnvioConsulta(xml, t));
    ASSERT_TRUE(mensagens.textos.isEmpty());
    const QVariantMap linha = fLinhaDe(1);
    for (const char *coluna : {"XMLEN", "XMLRT"}) {
        const QString armazenado = linha.value(QLatin1String(coluna)).toString();
        EXPECT_TRUE(TCompactacaoService::isValidBase64(armazenado)) << coluna;
        // Compression is deterministic: the stored text equals a fresh compactarXML of the same
        // XML.
        EXPECT_EQ(armazenado, TCompactacaoService::compactarXML(xml)) << coluna;
        EXPECT_EQ(TCompactacaoService::GetXMLBanco(armazenado).toUtf8(), xml.toUtf8()) << coluna;
    }
    EXPECT_EQ(dao.getXmlRetorno(t).toUtf8(), xml.toUtf8());
}

// Cases with CR LF and tabs, characters outside the Basic Multilingual Plane, and a batch of 100
// events that spans many Base64 lines.
INSTANTIATE_TEST_SUITE_P(Textos, XmlGuardado,
                         testing::Values(u("<a>São Paulo – ação € ½</a>"), u("<b>\r\n\t日本語 ✓ 😀\r\n</b>"),
                                         fLote(100)));

TEST_F(Transmissao, XmlEmBrancoGravaColunaVazia)
{
    const rTransmissao t = fTransmissao(1);
    EXPECT_TRUE(dao.pSalvarXMLRetornoConsulta(QStringLiteral("<a/>"), t));
    // Whitespace-only XML overwrites the earlier '<a/>' with empty text, not NULL, and reads back
    // as empty.
    EXPECT_TRUE(dao.pSalvarXMLRetornoConsulta(QStringLiteral("  \r\n "), t));
    const QVariant v = fLinhaDe(1).value(QStringLiteral("XMLRT"));
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.toString(), QString());
    EXPECT_EQ(dao.getXmlRetorno(t), QString());
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

struct CasoGuardado
{
    const char *nome;
    // The raw text written into Xmlrt, bypassing compression.
    QString armazenado;
    QString lido;            // what getXmlRetorno gives
    bool mostraErro;         // the reading warns the user
};

class XmlArmazenado : public Transmissao, public testing::WithParamInterface<CasoGuardado> {};

TEST_P(XmlArmazenado, LidoComoEstaOuComErroClaro)
{
    const CasoGuardado &caso = GetParam();
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("UPDATE TabRe2010 SET Xmlrt_2010 = ? WHERE Codig_2010 = 1"), {caso.armazenado}));
    // Text that isValidBase64 rejects comes back unchanged, even when it looks close to Base64
    // like 'QUJD RA=='; valid Base64 that does not inflate gives empty text and a message.
    EXPECT_EQ(dao.getXmlRetorno(fTransmissao(1)).toUtf8(), caso.lido.toUtf8());
    if (caso.mostraErro) {
        ASSERT_EQ(mensagens.textos.size(), 1);
        EXPECT_TRUE(mensagens.textos.first().startsWith(u("Não foi possível consultar detalhes do dado !\n")))
            << mensagens.textos.first().toStdString();
        // The message carries detail after the header line, not the header alone.
        EXPECT_GT(mensagens.textos.first().size(), u("Não foi possível consultar detalhes do dado !\n").size());
    } else {
        EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    }
    // The connection still works after the failure.
    EXPECT_TRUE(dao.pSalvarStatus(TStatusExportacao::Erro, fTransmissao(1)));
    EXPECT_EQ(fLinhaDe(1).value(QStringLiteral("STATU")).toInt(), 1);
}

QString fTruncado()
{
    // Still Base64 (a length that is a multiple of 4), but the zlib stream stops half-way.
    const QString inteiro = TCompactacaoService::compactarXML(fLote(5)).remove(QStringLiteral("\r\n"));
    return inteiro.left((inteiro.size() / 2) / 4 * 4);
}

// XmlPuroComAcentos, TextoCurtoNaoBase64 and Base64ComEspaco are read as they stand;
// Base64QueNaoEZlib and CompactadoTruncado pass isValidBase64 but fail to inflate.
INSTANTIATE_TEST_SUITE_P(
    Valores, XmlArmazenado,
    testing::Values(
        CasoGuardado{"XmlPuroComAcentos", u("<evento>Ação São João</evento>"), u("<evento>Ação São João</evento>"),
                     false},
        CasoGuardado{"TextoCurtoNaoBase64", u("abc"), u("abc"), false},
        CasoGuardado{"Base64ComEspaco", u("QUJD RA=="), u("QUJD RA=="), false},
        CasoGuardado{"Base64QueNaoEZlib", u("QUJDRA=="), QString(), true},
        CasoGuardado{"CompactadoTruncado", fTruncado(), QString(), true}),
    [](const testing::TestParamInfo<CasoGuardado> &info) { return std::string(info.param.nome); });

} // namespace
