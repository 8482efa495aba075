/*
 * Checks how TRetConsulta reads an answer of consolidated totals. Each test loads text through the
 * helper below, calls LerXml, and then inspects both the returned flag and the fields it filled.
 * Fixtures are first checked against the published schema of their version. They are then read for
 * full totals, for a period without movement, for out-of-table codes, for an answer without the
 * totals group, and for cut or malformed text. The reader keeps the raw input in XML, and when
 * reading fails it leaves whatever it had already filled in place.
 */
#include "RetornoFixtures.h"

#include "reinf/documents/TRetConsulta.h"

#include <gtest/gtest.h>

using namespace RetornoFixtures;

namespace {

// CarregarArquivo must come before LerXml, which works on the text held by Leitor. The flag goes
// out through lido so the object comes back even when reading fails, and tests can still inspect
// what was filled.
std::unique_ptr<TRetConsulta> fConsulta(const QString &texto, bool &lido)
{
    auto r = std::make_unique<TRetConsulta>();
    r->Leitor.CarregarArquivo(texto);
    lido = r->LerXml();
    return r;
}

} // namespace

TEST(TRetConsulta, FixturesValidateAgainstTheOfficialSchema)
{
    // Each fixture is paired with the version suffix of the schema it must satisfy. fErrosSchema
    // gives an empty string when there are no errors, and the file name is streamed into any
    // failure message.
    for (const auto &[arquivo, versao] : {std::pair{"consulta-1_03_02.xml", "1_03_02"},
                                         std::pair{"consulta-sem-movimento-1_03_00.xml", "1_03_00"}})
        EXPECT_EQ(fErrosSchema(fLer(QString::fromLatin1(arquivo)),
                               fSchema(QStringLiteral("retornoTotalizadorContribuinte-v%1.xsd").arg(QLatin1String(versao)))),
                  QString()) << arquivo;
}

TEST(TRetConsulta, ReadsTheConsolidatedTotals)
{
    bool lido = false;
    const QString texto = fLer(QStringLiteral("consulta-1_03_02.xml"));
    auto r = fConsulta(texto, lido);
    ASSERT_TRUE(lido);
    // XML keeps the answer exactly as it was given, character for character.
    EXPECT_EQ(r->XML, texto);
    const TEvtTotalContrib &e = r->evtTotalContrib;
    EXPECT_EQ(e.Id, QStringLiteral("ID1000000000000002018061514000000001"));
    EXPECT_EQ(e.IdeEvento.perApur, QStringLiteral("2018-05"));
    EXPECT_EQ(e.IdeContri.TpInsc, TtpInsc::tiCNPJ);
    EXPECT_EQ(e.IdeContri.NrInsc, QStringLiteral("12345678"));
    EXPECT_EQ(e.IdeStatus.cdRetorno, QStringLiteral("0"));
    // A return code of 0 can still carry an occurrence, here one message.
    ASSERT_EQ(e.IdeStatus.regOcorrs.Count(), 1);
    EXPECT_EQ(e.IdeStatus.regOcorrs[0].codResp, QStringLiteral("MS2001"));
    EXPECT_EQ(e.InfoRecEv.tpEv, QStringLiteral("R-2099"));
    EXPECT_EQ(e.InfoRecEv.dhProcess, QDateTime(QDate(2018, 6, 15), QTime(14, 0)));
    const TInfoTotalContrib &t = e.InfoTotalContrib;
    EXPECT_EQ(t.nrRecArqBase, QStringLiteral("1099-2018-05-0000000123"));
    EXPECT_EQ(t.indExistInfo, TindExistInfo::eiComMovComInfo);
    // Lists keep document order along with their nested lists: the first tomador record has one
    // infoCRTom entry and the second has two.
    ASSERT_EQ(t.RTom.Count(), 2);
    EXPECT_EQ(t.RTom[0].infoCRTom.Count(), 1);
    EXPECT_EQ(t.RTom[1].cnpjPrestador, QStringLiteral("22333444000150"));
    EXPECT_DOUBLE_EQ(t.RTom[1].vlrTotalBaseRet, 2000.0);
    ASSERT_EQ(t.RTom[1].infoCRTom.Count(), 2);
    EXPECT_DOUBLE_EQ(t.RTom[1].infoCRTom[0].VlrCRTomSusp, 11.0);
    EXPECT_EQ(t.RTom[1].infoCRTom[1].CRTom, QStringLiteral("116202"));
    ASSERT_EQ(t.RPrest.Count(), 1);
    EXPECT_EQ(t.RPrest[0].tpInscTomador, TtpInsc::tiCNPJ);
    EXPECT_DOUBLE_EQ(t.RPrest[0].vlrTotalRetPrinc, 550.0);
    ASSERT_EQ(t.RRecRepAD.Count(), 1);
    EXPECT_EQ(t.RRecRepAD[0].CRRecRepAD, QStringLiteral("382601"));
    EXPECT_DOUBLE_EQ(t.RRecRepAD[0].vlrCRRecRepADSusp, 1.0);
    ASSERT_EQ(t.RComl.Count(), 2);
    EXPECT_EQ(t.RComl[1].CRComl, QStringLiteral("164602"));
    EXPECT_DOUBLE_EQ(t.RComl[1].vlrCRComlSusp, 0.4);
    ASSERT_EQ(t.RCPRB.Count(), 1);
    EXPECT_DOUBLE_EQ(t.RCPRB[0].vlrCRCPRB, 4500.9);
}

TEST(TRetConsulta, APeriodWithoutMovementHasNoLists)
{
    bool lido = false;
    auto r = fConsulta(fLer(QStringLiteral("consulta-sem-movimento-1_03_00.xml")), lido);
    ASSERT_TRUE(lido);
    const TInfoTotalContrib &t = r->evtTotalContrib.InfoTotalContrib;
    EXPECT_EQ(t.indExistInfo, TindExistInfo::eiSemMov);
    EXPECT_TRUE(t.nrRecArqBase.isEmpty());
    // Summing the five counts checks that no list gained an entry, not even an empty one.
    EXPECT_EQ(t.RTom.Count() + t.RPrest.Count() + t.RRecRepAD.Count() + t.RComl.Count() + t.RCPRB.Count(), 0);
}

TEST(TRetConsulta, AnUnknownCodeReadsAsTheFirstValue)
{
    QString texto = fLer(QStringLiteral("consulta-sem-movimento-1_03_00.xml"));
    // Codes 7 and 9 lie outside their tables. Reading does not fail on them but falls back to the
    // first member of each enum, so lido stays true.
    texto.replace(QStringLiteral("<indExistInfo>3</indExistInfo>"), QStringLiteral("<indExistInfo>7</indExistInfo>"));
    texto.replace(QStringLiteral("<tpInsc>1</tpInsc>"), QStringLiteral("<tpInsc>9</tpInsc>"));
    bool lido = false;
    auto r = fConsulta(texto, lido);
    ASSERT_TRUE(lido);
    EXPECT_EQ(r->evtTotalContrib.InfoTotalContrib.indExistInfo, TindExistInfo::eiComMovComInfo);
    EXPECT_EQ(r->evtTotalContrib.IdeContri.TpInsc, TtpInsc::tiCNPJ);
}

TEST(TRetConsulta, AnAnswerWithoutTotalsIsReadAsEmpty)
{
    bool lido = false;
    // A Reinf answer without the evtTotalContrib group is accepted: the flag is true, the totals
    // keep their defaults and XML still holds the input.
    auto r = fConsulta(QStringLiteral("<Reinf><semTotais/></Reinf>"), lido);
    EXPECT_TRUE(lido);
    EXPECT_TRUE(r->evtTotalContrib.Id.isEmpty());
    EXPECT_EQ(r->XML, QStringLiteral("<Reinf><semTotais/></Reinf>"));
}

TEST(TRetConsulta, ACutOrMalformedAnswerIsRefused)
{
    const QString texto = fLer(QStringLiteral("consulta-1_03_02.xml"));
    const QString fechamento = QStringLiteral("</evtTotalContrib>");
    // From the first cut that leaves the group's start tag recognisable.
    const qsizetype inicio = texto.indexOf(QStringLiteral("<evtTotalContrib ")) + 17;
    // The loop stops at the end of the group's closing tag and steps 11 characters, so every cut
    // ends inside the group and must be refused.
    const qsizetype fim = texto.indexOf(fechamento) + fechamento.size();
    for (qsizetype corte = inicio; corte < fim; corte += 11) {
        bool lido = true;
        fConsulta(texto.left(corte), lido);
        EXPECT_FALSE(lido) << "corte em " << corte;
    }
    QString invalido = texto;
    // Minute 61 is not a valid time, so reading fails. The occurrence list, read before that
    // point, keeps its one entry.
    invalido.replace(QStringLiteral("2018-06-15T14:00:00"), QStringLiteral("2018-06-15T14:61:00"));
    bool lido = true;
    auto r = fConsulta(invalido, lido);
    EXPECT_FALSE(lido);
    EXPECT_EQ(r->evtTotalContrib.IdeStatus.regOcorrs.Count(), 1);
}
