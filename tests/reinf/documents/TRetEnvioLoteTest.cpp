/*
 * Checks how TRetEnvioLote reads the answer to a batch of events, using fLerLote to load the text
 * and keep the LerXml flag alongside the object. Parameterised tests first validate each fixture,
 * and each event answer embedded in it, against the return schemas of its version. Named tests
 * then read a processed batch of four events, the older 1_03_00 totals, a batch refused as a
 * whole, both decimal separators, odd status codes, text that is not a batch answer, malformed
 * values, every truncation of the text, and a DOCTYPE with entity declarations. On failure the
 * object keeps what was read before the error.
 */
#include "RetornoFixtures.h"

#include "reinf/documents/TRetEnvioLote.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace RetornoFixtures;

namespace {

// The return sits behind a pointer so fLerLote can hand the pair back by value without copying or
// moving a TRetEnvioLote itself. Lido holds the result of LerXml.
struct TLoteLido
{
    std::unique_ptr<TRetEnvioLote> Ret = std::make_unique<TRetEnvioLote>();
    bool Lido = false;
};

// Loads the text, then reads it. The object is returned whatever LerXml reports, so tests can look
// at partial results.
TLoteLido fLerLote(const QString &texto)
{
    TLoteLido r;
    r.Ret->Leitor.CarregarArquivo(texto);
    r.Lido = r.Ret->LerXml();
    return r;
}

} // namespace

// Each parameter pairs a fixture file with the version suffix used to build both schema names.
class TRetEnvioLoteFixtures : public ::testing::TestWithParam<std::pair<const char *, const char *>>
{
};

// The answers the tests read are the official kind: the batch and each receipt in it
// validate against the published return schemas.
TEST_P(TRetEnvioLoteFixtures, AnswersAndTheirReceiptsValidate)
{
    const auto [arquivo, versao] = GetParam();
    const QString texto = fLer(QString::fromLatin1(arquivo));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_EQ(fErrosSchema(texto, fSchema(QStringLiteral("retornoLoteEventos-v%1.xsd").arg(QLatin1String(versao)))),
              QString());
    // The events come from the parsed object, so this also checks that ArquivoReinf holds a
    // complete event answer that passes its own schema.
    auto lido = fLerLote(texto);
    ASSERT_TRUE(lido.Lido);
    // For the refused batch the event list is empty, so this loop does not run.
    for (int i = 0; i < lido.Ret->evento.Count(); ++i)
        EXPECT_EQ(fErrosSchema(lido.Ret->evento[i].ArquivoReinf,
                               fSchema(QStringLiteral("retornoTotalizadorEvento-v%1.xsd").arg(QLatin1String(versao)))),
                  QString()) << "evento " << i;
}

// The refused batch is listed too, so its status-only answer is validated as well.
INSTANTIATE_TEST_SUITE_P(Retornos, TRetEnvioLoteFixtures,
                         ::testing::Values(std::pair{"lote-processado-1_03_02.xml", "1_03_02"},
                                           std::pair{"lote-processado-1_03_00.xml", "1_03_00"},
                                           std::pair{"lote-recusado-1_03_02.xml", "1_03_02"}));

TEST(TRetEnvioLote, ReadsABatchOfSeveralEvents)
{
    auto lido = fLerLote(fLer(QStringLiteral("lote-processado-1_03_02.xml")));
    ASSERT_TRUE(lido.Lido);
    const TRetEnvioLote &r = *lido.Ret;
    EXPECT_EQ(r.Id, QStringLiteral("ID0000000000000002018061010203000099"));
    EXPECT_EQ(r.IdeTransmissor.IdTransmissor, QStringLiteral("12345678000195"));
    EXPECT_EQ(r.Status.cdStatus, 2);
    EXPECT_EQ(r.Status.descRetorno, QStringLiteral("Lote processado com sucesso."));
    EXPECT_EQ(r.Status.Ocorrencias.Count(), 0);
    // There are four events: the first has tomador totals, the second prestador totals, the third
    // CPRB totals, and the fourth was refused without totals.
    ASSERT_EQ(r.evento.Count(), 4);

    const TeventoCollectionItem &tom = r.evento[0];
    EXPECT_EQ(tom.Id, QStringLiteral("ID1123456780000002018053114050900001"));
    // ArquivoReinf holds the event's whole Reinf element, from the namespaced start tag to its
    // closing tag.
    EXPECT_TRUE(tom.ArquivoReinf.startsWith(QStringLiteral("<Reinf xmlns=")));
    EXPECT_TRUE(tom.ArquivoReinf.endsWith(QStringLiteral("</Reinf>")));
    const TEvtTotal &t = tom.evtTotal;
    EXPECT_EQ(t.Id, QStringLiteral("ID1000000000000002018061010203000001"));
    EXPECT_EQ(t.IdeEvento.perApur, QStringLiteral("2018-05"));
    EXPECT_EQ(t.IdeContrib.TpInsc, TtpInsc::tiCNPJ);
    EXPECT_EQ(t.IdeContrib.NrInsc, QStringLiteral("12345678"));
    EXPECT_EQ(t.IdeStatus.cdRetorno, QStringLiteral("0"));
    EXPECT_EQ(t.InfoRecEv.nrProtEntr.size(), 49);
    EXPECT_EQ(t.InfoRecEv.dhProcess, QDateTime(QDate(2018, 6, 10), QTime(10, 20, 30)));
    EXPECT_EQ(t.InfoRecEv.tpEv, QStringLiteral("R-2010"));
    EXPECT_EQ(t.InfoRecEv.hash, QStringLiteral("aGFzaDE="));
    EXPECT_EQ(t.InfoTotal.nrRecArqBase, QStringLiteral("1020-2018-05-0000000001"));
    // In this layout RTom and RPrest are single groups, not lists. A group absent from the event
    // leaves its fields empty, as the empty nrInscTomador below shows.
    EXPECT_EQ(t.InfoTotal.RTom.cnpjPrestador, QStringLiteral("11222333000181"));
    EXPECT_DOUBLE_EQ(t.InfoTotal.RTom.vlrTotalBaseRet, 1234.56);
    ASSERT_EQ(t.InfoTotal.RTom.infoCRTom.Count(), 2);
    EXPECT_EQ(t.InfoTotal.RTom.infoCRTom[0].CRTom, QStringLiteral("116201"));
    EXPECT_DOUBLE_EQ(t.InfoTotal.RTom.infoCRTom[0].VlrCRTom, 135.80);
    EXPECT_DOUBLE_EQ(t.InfoTotal.RTom.infoCRTom[0].VlrCRTomSusp, 10.0);
    EXPECT_EQ(t.InfoTotal.RTom.infoCRTom[1].CRTom, QStringLiteral("116202"));
    EXPECT_DOUBLE_EQ(t.InfoTotal.RTom.infoCRTom[1].VlrCRTomSusp, 0.0);
    EXPECT_TRUE(t.InfoTotal.RPrest.nrInscTomador.isEmpty());

    const TRPrest &p = r.evento[1].evtTotal.InfoTotal.RPrest;
    EXPECT_EQ(p.tpInscTomador, TtpInsc::tiCNO);
    EXPECT_EQ(p.nrInscTomador, QStringLiteral("99888777000166"));
    EXPECT_DOUBLE_EQ(p.vlrTotalBaseRet, 5000.0);
    EXPECT_DOUBLE_EQ(p.vlrTotalRetPrinc, 550.0);
    EXPECT_DOUBLE_EQ(p.vlrTotalRetAdic, 100.0);
    EXPECT_DOUBLE_EQ(p.vlrTotalNRetPrinc, 0.01);
    EXPECT_DOUBLE_EQ(p.vlrTotalNRetAdic, 7.25);
    // The second event has no tomador group, so its infoCRTom list stays empty.
    EXPECT_EQ(r.evento[1].evtTotal.InfoTotal.RTom.infoCRTom.Count(), 0);

    const TEvtTotal &c = r.evento[2].evtTotal;
    EXPECT_EQ(c.InfoRecEv.dhProcess, QDateTime(QDate(2018, 6, 10), QTime(10, 20, 32)));
    ASSERT_EQ(c.InfoTotal.RCPRB.Count(), 2);
    EXPECT_EQ(c.InfoTotal.RCPRB[0].CRCPRB, QStringLiteral("298504"));
    EXPECT_DOUBLE_EQ(c.InfoTotal.RCPRB[0].vlrCRCPRB, 4500.90);
    EXPECT_DOUBLE_EQ(c.InfoTotal.RCPRB[0].vlrCRCPRBSusp, 120.10);
    EXPECT_EQ(c.InfoTotal.RCPRB[1].CRCPRB, QStringLiteral("298506"));
}

TEST(TRetEnvioLote, AnEventRefusedWithoutTotalsKeepsItsOccurrencesInOrder)
{
    auto lido = fLerLote(fLer(QStringLiteral("lote-processado-1_03_02.xml")));
    ASSERT_TRUE(lido.Lido);
    const TEvtTotal &e = lido.Ret->evento[3].evtTotal;
    EXPECT_EQ(e.IdeStatus.cdRetorno, QStringLiteral("1"));
    EXPECT_EQ(e.IdeStatus.descRetorno, QStringLiteral("Evento recebido com erros."));
    // Occurrences keep the order of the document; the first has type 2 and the last type 1.
    ASSERT_EQ(e.IdeStatus.regOcorrs.Count(), 3);
    EXPECT_EQ(e.IdeStatus.regOcorrs[0].tpOcorr, 2);
    EXPECT_EQ(e.IdeStatus.regOcorrs[0].codResp, QStringLiteral("MS0030"));
    EXPECT_EQ(e.IdeStatus.regOcorrs[0].dscResp, QStringLiteral("O estabelecimento informado não está cadastrado."));
    EXPECT_EQ(e.IdeStatus.regOcorrs[1].codResp, QStringLiteral("MS0035"));
    // The stored description holds a plain ampersand, so the reader returns the text with its XML
    // escaping resolved.
    EXPECT_EQ(e.IdeStatus.regOcorrs[1].dscResp, QStringLiteral("Período de apuração fechado & sem reabertura."));
    EXPECT_EQ(e.IdeStatus.regOcorrs[1].localErroAviso, QStringLiteral("/Reinf/evtServTom/ideEvento/perApur"));
    EXPECT_EQ(e.IdeStatus.regOcorrs[2].tpOcorr, 1);
    // Missing receipt and totals groups leave their defaults: empty strings, 0.0 and empty lists.
    EXPECT_TRUE(e.InfoRecEv.nrProtEntr.isEmpty());
    EXPECT_TRUE(e.InfoTotal.nrRecArqBase.isEmpty());
    EXPECT_DOUBLE_EQ(e.InfoTotal.RTom.vlrTotalBaseRet, 0.0);
    EXPECT_EQ(e.InfoTotal.RCPRB.Count(), 0);
}

TEST(TRetEnvioLote, ReadsTheOlderTotalsWithEveryList)
{
    auto lido = fLerLote(fLer(QStringLiteral("lote-processado-1_03_00.xml")));
    ASSERT_TRUE(lido.Lido);
    ASSERT_EQ(lido.Ret->evento.Count(), 1);
    const TEvtTotal &e = lido.Ret->evento[0].evtTotal;
    // The older layout sends the processing moment as a date only.
    EXPECT_EQ(e.InfoRecEv.dhProcess, QDateTime(QDate(2018, 5, 10), QTime(0, 0)));
    // The older totals use other field names, add the RRecRepAD, RComl and RCPRB lists and the
    // RRecEspetDesp group, and read codRec as an integer.
    const TinfoTotal &t = e.InfoTotal;
    EXPECT_DOUBLE_EQ(t.RTom.vlrTotalRetPrinc, 110.0);
    EXPECT_DOUBLE_EQ(t.RTom.vlrTotalRetAdic, 20.0);
    EXPECT_DOUBLE_EQ(t.RTom.vlrTotalNRetPrinc, 5.5);
    EXPECT_DOUBLE_EQ(t.RTom.vlrTotalNRetAdic, 1.25);
    ASSERT_EQ(t.RRecRepAD.Count(), 2);
    EXPECT_EQ(t.RRecRepAD[1].cnpjAssocDesp, QStringLiteral("44555666000258"));
    EXPECT_DOUBLE_EQ(t.RRecRepAD[1].vlrTotalRep, 200.0);
    EXPECT_DOUBLE_EQ(t.RRecRepAD[1].vlrTotalRet, 10.0);
    EXPECT_DOUBLE_EQ(t.RRecRepAD[1].vlrTotalNRet, 2.0);
    ASSERT_EQ(t.RComl.Count(), 1);
    EXPECT_DOUBLE_EQ(t.RComl[0].vlrCPApur, 80.0);
    EXPECT_DOUBLE_EQ(t.RComl[0].vlrRatApur, 1.6);
    EXPECT_DOUBLE_EQ(t.RComl[0].vlrSenarApur, 2.0);
    EXPECT_DOUBLE_EQ(t.RComl[0].vlrCPSusp, 3.0);
    ASSERT_EQ(t.RCPRB.Count(), 1);
    EXPECT_EQ(t.RCPRB[0].codRec, 298504);
    EXPECT_DOUBLE_EQ(t.RCPRB[0].vlrCPApurTotal, 900.0);
    EXPECT_DOUBLE_EQ(t.RCPRB[0].vlrCPRBSusp, 45.0);
    EXPECT_DOUBLE_EQ(t.RRecEspetDesp.vlrReceitaTotal, 7000.0);
    EXPECT_DOUBLE_EQ(t.RRecEspetDesp.vlrCPApurTotal, 350.0);
    EXPECT_DOUBLE_EQ(t.RRecEspetDesp.vlrCPSuspTotal, 12.34);
}

TEST(TRetEnvioLote, ABatchRefusedAsAWholeHasItsStatusAndNoEvents)
{
    auto lido = fLerLote(fLer(QStringLiteral("lote-recusado-1_03_02.xml")));
    ASSERT_TRUE(lido.Lido);
    const TStatus &s = lido.Ret->Status;
    EXPECT_EQ(s.cdStatus, 401);
    EXPECT_EQ(s.descRetorno, QStringLiteral("Lote recusado."));
    // Batch-level occurrences carry Tipo and Codigo as integers, unlike the text codes of event
    // occurrences.
    ASSERT_EQ(s.Ocorrencias.Count(), 2);
    EXPECT_EQ(s.Ocorrencias[0].Tipo, 2);
    EXPECT_EQ(s.Ocorrencias[0].Codigo, 401);
    EXPECT_EQ(s.Ocorrencias[0].Localizacao, QStringLiteral("/Reinf/loteEventos"));
    EXPECT_EQ(s.Ocorrencias[0].Descricao, QStringLiteral("O lote contém eventos de contribuintes diferentes."));
    // An occurrence without a location reads as an empty string, and angle brackets in the
    // description come back as plain text.
    EXPECT_TRUE(s.Ocorrencias[1].Localizacao.isEmpty());
    EXPECT_EQ(s.Ocorrencias[1].Descricao, QStringLiteral("Assinatura inválida <evento 2>."));
    EXPECT_EQ(lido.Ret->evento.Count(), 0);
}

TEST(TRetEnvioLote, BothDecimalSeparatorsGiveTheSameValues)
{
    QString texto = fLer(QStringLiteral("lote-processado-1_03_02.xml"));
    // The comma version is read before the text is rewritten, so the two reads can be compared.
    const auto comVirgula = fLerLote(texto);
    // Rewrites each amount written between tags as digits, a comma and two decimals into the dot
    // form; for example >1234,56< becomes >1234.56<.
    texto.replace(QRegularExpression(QStringLiteral(">(\\d+),(\\d\\d)<")), QStringLiteral(">\\1.\\2<"));
    // Confirms that the rewrite reached the first event's amount before any values are compared.
    ASSERT_FALSE(texto.contains(QStringLiteral(",56<")));
    const auto comPonto = fLerLote(texto);
    ASSERT_TRUE(comVirgula.Lido);
    ASSERT_TRUE(comPonto.Lido);
    EXPECT_DOUBLE_EQ(comPonto.Ret->evento[0].evtTotal.InfoTotal.RTom.vlrTotalBaseRet, 1234.56);
    EXPECT_DOUBLE_EQ(comPonto.Ret->evento[1].evtTotal.InfoTotal.RPrest.vlrTotalNRetAdic,
                     comVirgula.Ret->evento[1].evtTotal.InfoTotal.RPrest.vlrTotalNRetAdic);
    EXPECT_DOUBLE_EQ(comPonto.Ret->evento[2].evtTotal.InfoTotal.RCPRB[0].vlrCRCPRB, 4500.90);
}

TEST(TRetEnvioLote, ASignedOrSpacedStatusCodeIsReadFromItsDigits)
{
    QString texto = fLer(QStringLiteral("lote-recusado-1_03_02.xml"));
    // Only the digits count, so the spaces and the minus sign still give the value 401.
    texto.replace(QStringLiteral("<cdStatus>401</cdStatus>"), QStringLiteral("<cdStatus> -401 </cdStatus>"));
    auto lido = fLerLote(texto);
    ASSERT_TRUE(lido.Lido);
    EXPECT_EQ(lido.Ret->Status.cdStatus, 401);
}

TEST(TRetEnvioLote, TextWithoutABatchReturnIsNotRead)
{
    // Empty text, a Reinf answer of another kind, bytes that are not XML, and an unclosed batch
    // start tag must all be refused.
    for (const char *texto : {"", "<Reinf><outra>1</outra></Reinf>", "\xff\xfe garbage <<<>>>",
                              "<retornoLoteEventos>"}) {
        auto lido = fLerLote(QString::fromLatin1(texto));
        EXPECT_FALSE(lido.Lido) << texto;
        // A refused text leaves the status at its defaults.
        EXPECT_EQ(lido.Ret->Status.cdStatus, 0);
        EXPECT_TRUE(lido.Ret->Status.descRetorno.isEmpty());
    }
}

TEST(TRetEnvioLote, AMalformedValueStopsTheReadingAndKeepsWhatWasRead)
{
    QString texto = fLer(QStringLiteral("lote-processado-1_03_02.xml"));
    // Month 99 in the third event's processing time is invalid.
    texto.replace(QStringLiteral("2018-06-10T10:20:32-03:00"), QStringLiteral("2018-99-10T10:20:32"));
    auto lido = fLerLote(texto);
    EXPECT_FALSE(lido.Lido);
    EXPECT_EQ(lido.Ret->Status.cdStatus, 2);
    // The failure is in the third event, so at least three events exist; whether the failing one
    // is kept is left open.
    ASSERT_GE(lido.Ret->evento.Count(), 3);
    // Values from events read before the error are kept.
    EXPECT_DOUBLE_EQ(lido.Ret->evento[0].evtTotal.InfoTotal.RTom.vlrTotalBaseRet, 1234.56);
    EXPECT_EQ(lido.Ret->evento[1].evtTotal.InfoTotal.RPrest.tpInscTomador, TtpInsc::tiCNO);
}

// Every cut of a batch before its end is refused and never crashes the reader.
TEST(TRetEnvioLote, ATruncatedAnswerIsNeverReadAsComplete)
{
    const QString texto = fLer(QStringLiteral("lote-processado-1_03_02.xml"));
    const QString fechamento = QStringLiteral("</retornoLoteEventos>");
    const qsizetype fim = texto.indexOf(fechamento) + fechamento.size();
    // Cuts are taken every 7 characters, starting from the empty string. A read succeeds exactly
    // when the cut keeps the whole closing tag of the batch.
    for (qsizetype corte = 0; corte < texto.size(); corte += 7) {
        auto lido = fLerLote(texto.left(corte));
        EXPECT_EQ(lido.Lido, corte >= fim) << "corte em " << corte;
    }
}

TEST(TRetEnvioLote, EntityDeclarationsAreNeverResolved)
{
    QString texto = fLer(QStringLiteral("lote-recusado-1_03_02.xml"));
    // Adds a DOCTYPE that declares an external entity, plus a nested one that repeats another
    // entity ten times.
    texto.replace(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                  QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE Reinf [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">"
                                 "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"));
    // The status description now refers to both entities.
    texto.replace(QStringLiteral("Lote recusado."), QStringLiteral("&xxe;&b;"));
    auto lido = fLerLote(texto);
    ASSERT_TRUE(lido.Lido);
    // Both references come back as literal text: the external one is not fetched and the nested
    // one is not expanded, while the rest of the answer is still read.
    EXPECT_EQ(lido.Ret->Status.descRetorno, QStringLiteral("&xxe;&b;"));
}
