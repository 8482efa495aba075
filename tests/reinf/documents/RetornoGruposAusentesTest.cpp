/*
 * Checks that the batch and query answer readers cope with an answer that lacks a whole group:
 * only that group's values stay empty. Each case cuts one group out of a stored fixture with fSem,
 * loads the text into the reader's Leitor, and then calls LerXml before inspecting fields. The
 * same flow shows two more things. Entities declared in a DOCTYPE come back as literal references.
 * Amounts written with a dot or a comma read the same.
 */
#include "RetornoFixtures.h"

#include "reinf/documents/TRetConsulta.h"
#include "reinf/documents/TRetEnvioLote.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryFile>

#include <functional>

using namespace RetornoFixtures;

namespace {

// The text without the first group matching `padrao`.
QString fSem(const QString &texto, const char *padrao)
{
    // The pattern is used as given. `.*?` is lazy, so the match stops at the first closing tag. By
    // default `.` does not cross newlines, so a group that spans lines would not match.
    const QRegularExpressionMatch m = QRegularExpression(QLatin1String(padrao)).match(texto);
    // A pattern that finds nothing gives a marker text instead of the untouched fixture, so the
    // case cannot quietly test the full answer.
    if (!m.hasMatch())
        return QStringLiteral("<padrão não encontrado>");
    QString saida = texto;
    // Only the first match is removed. In the batch fixture, only the first event's group goes,
    // which is why the checks look at evento[0] and compare it with evento[1].
    saida.remove(m.capturedStart(), m.capturedLength());
    return saida;
}

// One batch case: a printable name, the regex of the group to cut, and the checks run on the
// parsed result.
struct CasoLote
{
    const char *Nome;
    const char *Grupo;  // pattern of the group taken out
    std::function<void(const TRetEnvioLote &)> Confere;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const CasoLote &c, std::ostream *os) { *os << c.Nome; }

class LoteSemGrupo : public ::testing::TestWithParam<CasoLote>
{
};

// A group the answer lacks leaves its values empty; everything else is still read.
TEST_P(LoteSemGrupo, IsReadWithEmptyValuesForTheMissingGroup)
{
    const CasoLote &c = GetParam();
    TRetEnvioLote r;
    r.Leitor.CarregarArquivo(fSem(fLer(QStringLiteral("lote-processado-1_03_02.xml")), c.Grupo));
    ASSERT_TRUE(r.LerXml());
    // These checks are shared by every cut. All 4 events and the fourth event's 3 occurrences must
    // survive, which shows that removing one group does not stop the rest from being read.
    ASSERT_EQ(r.evento.Count(), 4);
    EXPECT_EQ(r.evento[3].evtTotal.IdeStatus.regOcorrs.Count(), 3);
    c.Confere(r);
}

INSTANTIATE_TEST_SUITE_P(
    Retornos, LoteSemGrupo,
    ::testing::Values(
        CasoLote{"ideTransmissor", "<ideTransmissor>.*?</ideTransmissor>",
                 [](const TRetEnvioLote &r) {
                     EXPECT_TRUE(r.IdeTransmissor.IdTransmissor.isEmpty());
                     // The status group after the removed transmitter is still read, with code 2
                     // in the fixture.
                     EXPECT_EQ(r.Status.cdStatus, 2);
                 }},
        CasoLote{"status", "<status>.*?</status>",
                 [](const TRetEnvioLote &r) {
                     // With status gone, its code is left at 0 and its text is empty, while the
                     // transmitter before it is still read.
                     EXPECT_EQ(r.Status.cdStatus, 0);
                     EXPECT_TRUE(r.Status.descRetorno.isEmpty());
                     EXPECT_EQ(r.IdeTransmissor.IdTransmissor, QStringLiteral("12345678000195"));
                 }},
        CasoLote{"ideContri", "<ideContri>.*?</ideContri>",
                 [](const TRetEnvioLote &r) {
                     // The first event's contributor group is cut. Its sibling groups and the
                     // second event's inscription still come through.
                     const TEvtTotal &t = r.evento[0].evtTotal;
                     EXPECT_TRUE(t.IdeContrib.NrInsc.isEmpty());
                     EXPECT_EQ(t.IdeEvento.perApur, QStringLiteral("2018-05"));
                     EXPECT_EQ(t.InfoTotal.RTom.infoCRTom.Count(), 2);
                     EXPECT_EQ(r.evento[1].evtTotal.IdeContrib.NrInsc, QStringLiteral("12345678"));
                 }},
        CasoLote{"infoRecEv", "<infoRecEv>.*?</infoRecEv>",
                 [](const TRetEnvioLote &r) {
                     const TEvtTotal &t = r.evento[0].evtTotal;
                     EXPECT_TRUE(t.InfoRecEv.nrProtEntr.isEmpty());
                     // A missing timestamp is left invalid, not set to some default date.
                     EXPECT_FALSE(t.InfoRecEv.dhProcess.isValid());
                     EXPECT_EQ(t.InfoTotal.nrRecArqBase, QStringLiteral("1020-2018-05-0000000001"));
                 }},
        CasoLote{"infoTotal", "<infoTotal>.*?</infoTotal>",
                 [](const TRetEnvioLote &r) {
                     const TEvtTotal &t = r.evento[0].evtTotal;
                     EXPECT_TRUE(t.InfoTotal.nrRecArqBase.isEmpty());
                     EXPECT_EQ(t.InfoTotal.RTom.infoCRTom.Count(), 0);
                     EXPECT_EQ(t.InfoRecEv.tpEv, QStringLiteral("R-2010"));
                 }},
        CasoLote{"evtTotal", "<evtTotal .*?</evtTotal>",
                 [](const TRetEnvioLote &r) {
                     // The pattern has a space after the tag name because evtTotal carries
                     // attributes. The event item's own Id and its signature remain, so the item
                     // wrapper and the total are read apart.
                     const TeventoCollectionItem &e = r.evento[0];
                     EXPECT_EQ(e.Id, QStringLiteral("ID1123456780000002018053114050900001"));
                     EXPECT_TRUE(e.evtTotal.Id.isEmpty());
                     EXPECT_TRUE(e.evtTotal.IdeEvento.perApur.isEmpty());
                     EXPECT_TRUE(e.ArquivoReinf.contains(QStringLiteral("<Signature")));
                     EXPECT_EQ(r.evento[1].evtTotal.InfoRecEv.tpEv, QStringLiteral("R-2020"));
                 }}),
    [](const testing::TestParamInfo<CasoLote> &i) { return std::string(i.param.Nome); });

TEST(TRetConsulta, MissingGroupsLeaveTheirValuesEmpty)
{
    // Each entry gives the regex of the group to cut and the checks on the query's total.
    struct Caso { const char *Grupo; std::function<void(const TEvtTotalContrib &)> Confere; };
    const Caso casos[] = {
        {"<ideEvento>.*?</ideEvento>", [](const TEvtTotalContrib &e) { EXPECT_TRUE(e.IdeEvento.perApur.isEmpty()); }},
        {"<ideContri>.*?</ideContri>", [](const TEvtTotalContrib &e) { EXPECT_TRUE(e.IdeContri.NrInsc.isEmpty()); }},
        {"<ideRecRetorno>.*?</ideRecRetorno>",
         [](const TEvtTotalContrib &e) {
             EXPECT_TRUE(e.IdeStatus.cdRetorno.isEmpty());
             EXPECT_EQ(e.IdeStatus.regOcorrs.Count(), 0);
         }},
        {"<infoRecEv>.*?</infoRecEv>",
         [](const TEvtTotalContrib &e) {
             EXPECT_TRUE(e.InfoRecEv.tpEv.isEmpty());
             EXPECT_FALSE(e.InfoRecEv.dhProcess.isValid());
         }},
        {"<infoTotalContrib>.*?</infoTotalContrib>",
         [](const TEvtTotalContrib &e) {
             EXPECT_TRUE(e.InfoTotalContrib.nrRecArqBase.isEmpty());
             EXPECT_EQ(e.InfoTotalContrib.RTom.Count(), 0);
             EXPECT_EQ(e.InfoRecEv.tpEv, QStringLiteral("R-2099"));
         }},
    };
    // The fixture is read once, and every case cuts from this same original, so the cuts do not
    // add up.
    const QString texto = fLer(QStringLiteral("consulta-1_03_02.xml"));
    for (const Caso &c : casos) {
        // A fresh reader per case, so nothing from an earlier case carries over.
        TRetConsulta r;
        r.Leitor.CarregarArquivo(fSem(texto, c.Grupo));
        // Streaming the pattern tells which cut failed, since all cases share one test.
        ASSERT_TRUE(r.LerXml()) << c.Grupo;
        EXPECT_EQ(r.evtTotalContrib.Id, QStringLiteral("ID1000000000000002018061514000000001")) << c.Grupo;
        c.Confere(r.evtTotalContrib);
    }
}

// An answer that declares an entity pointing at a local file gets the reference back as
// text: the file is never read.
TEST(Retornos, AnEntityPointingAtALocalFileIsNeverExpanded)
{
    // A temporary file with known content: if that content shows up in any output, the entity was
    // expanded.
    QTemporaryFile segredo;
    ASSERT_TRUE(segredo.open());
    segredo.write("SEGREDO-LOCAL");
    segredo.flush();
    const QString doctype = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE Reinf [<!ENTITY segredo SYSTEM \"file://")
                            + segredo.fileName() + QStringLiteral("\">]>");
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

    QString lote = fLer(QStringLiteral("lote-processado-1_03_02.xml"));
    // The DOCTYPE takes the place of the XML declaration. The startsWith check below makes sure
    // this replacement happened, or the test would pass without exercising anything.
    lote.replace(declaracao, doctype);
    lote.replace(QStringLiteral("<descRetorno>Lote processado com sucesso.</descRetorno>"),
                 QStringLiteral("<descRetorno>&segredo;</descRetorno>"));
    // The entity is used in two places: the batch status text and the first event's tpEv.
    lote.replace(QStringLiteral("<tpEv>R-2010</tpEv>"), QStringLiteral("<tpEv>&segredo;</tpEv>"));
    ASSERT_TRUE(lote.startsWith(doctype));
    TRetEnvioLote r;
    r.Leitor.CarregarArquivo(lote);
    ASSERT_TRUE(r.LerXml());
    // The reference comes back literally, neither expanded nor dropped.
    EXPECT_EQ(r.Status.descRetorno, QStringLiteral("&segredo;"));
    EXPECT_EQ(r.evento[0].evtTotal.InfoRecEv.tpEv, QStringLiteral("&segredo;"));
    // The raw event text kept per event must not hold the file's content either.
    EXPECT_FALSE(r.evento[0].ArquivoReinf.contains(QStringLiteral("SEGREDO-LOCAL")));

    QString consulta = fLer(QStringLiteral("consulta-1_03_02.xml"));
    consulta.replace(declaracao, doctype);
    consulta.replace(QStringLiteral("<descRetorno>Sucesso.</descRetorno>"),
                     QStringLiteral("<descRetorno>&segredo;</descRetorno>"));
    ASSERT_TRUE(consulta.startsWith(doctype));
    TRetConsulta c;
    c.Leitor.CarregarArquivo(consulta);
    ASSERT_TRUE(c.LerXml());
    EXPECT_EQ(c.evtTotalContrib.IdeStatus.descRetorno, QStringLiteral("&segredo;"));
    // The query's stored XML is checked the same way.
    EXPECT_FALSE(c.XML.contains(QStringLiteral("SEGREDO-LOCAL")));
}

// The query return reads amounts written with either separator alike.
TEST(TRetConsulta, BothDecimalSeparatorsGiveTheSameValues)
{
    QString texto = fLer(QStringLiteral("consulta-1_03_02.xml"));
    // Rewrites every amount written with a comma, such as >1234,56<, to >1234.56<. The ,56< check
    // confirms that the rewrite reached the amount asserted below.
    texto.replace(QRegularExpression(QStringLiteral(">(\\d+),(\\d\\d)<")), QStringLiteral(">\\1.\\2<"));
    ASSERT_FALSE(texto.contains(QStringLiteral(",56<")));
    TRetConsulta r;
    r.Leitor.CarregarArquivo(texto);
    ASSERT_TRUE(r.LerXml());
    const TInfoTotalContrib &t = r.evtTotalContrib.InfoTotalContrib;
    // Same values as the comma form gives; 1234.56 reads as 1234.56 either way.
    EXPECT_DOUBLE_EQ(t.RTom[0].vlrTotalBaseRet, 1234.56);
    EXPECT_DOUBLE_EQ(t.RTom[1].infoCRTom[0].VlrCRTomSusp, 11.0);
    EXPECT_DOUBLE_EQ(t.RComl[1].vlrCRComlSusp, 0.4);
    EXPECT_DOUBLE_EQ(t.RCPRB[0].vlrCRCPRB, 4500.9);
}

} // namespace
