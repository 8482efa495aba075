// The schema package of an event is the newest in the schema folder that holds its file, and
// an event with an alphanumeric CNPJ is refused before the signature when that package does
// not accept one.
#include "ComponenteArvore.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/PacotesSchema.h"
#include "reinf/documents/TevtExclusao.h"
#include "support/SchemasAlfanumericosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One case of the parameterized test: the inscription to put in the event, whether the
// alphanumeric package subfolder stays in the schema folder, whether GerarXML must succeed, and
// the Id and nrInsc text expected when it does.
struct CasoPacote
{
    const char *Nome;
    const char *NrInsc;
    bool ComPacote;       // the alphanumeric package in a subfolder
    bool Aceito;          // generated (else refused)
    const char *Id;       // the identifier expected when generated
    // Text expected inside the generated nrInsc element; in the cases given it is the first eight
    // characters of NrInsc. Empty in the refused case, where it is never read.
    const char *NrInscXml;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoPacote &c, std::ostream *os) { *os << c.Nome; }

class PacoteDoEvento : public ::testing::TestWithParam<CasoPacote>
{
};

// The project's folder with or without the alphanumeric package.
QString fPastaSchemas(const QTemporaryDir &tmp, bool comPacote)
{
    // The helper builds the full test folder, and the package subfolder is deleted for the cases
    // without it. The empty check keeps the recursive removal from running on a path made of the
    // package name alone when the folder could not be created.
    const QString pasta = SchemasAlfanumericosTeste::fCriarPasta(tmp.path());
    if (!comPacote && !pasta.isEmpty())
        QDir(pasta + QLatin1String(SchemasAlfanumericosTeste::Pacote)).removeRecursively();
    return pasta;
}

TEST_P(PacoteDoEvento, EscolhidoPeloQueAPastaTem)
{
    const CasoPacote &c = GetParam();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    TComponenteArvore comp;
    // The schema file the test expects, evtExclusao-v2_01_02.xsd, carries the same version tag as
    // this setting.
    comp.Versao = TVersaoReinf::v2_01_02;
    comp.PathSchemas = fPastaSchemas(tmp, c.ComPacote);
    ASSERT_FALSE(comp.PathSchemas.isEmpty());

    TevtExclusao e(comp);
    // The inscription is typed as a CNPJ, so the letters in the alphanumeric cases are judged
    // against the CNPJ rules of the chosen package.
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = QString::fromLatin1(c.NrInsc);
    // Sequencial 7 shows up as the closing "00007" of every expected Id.
    e.Sequencial = 7;
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.infoExclusao.tpEvento = QStringLiteral("R-2010");
    e.infoExclusao.nrRecEvt = QStringLiteral("1-2");
    e.infoExclusao.perApur = QStringLiteral("2026-08");

    // The refused case must throw ECvxReinfException. The message must name the rule, the package
    // and the schema file, so the user can tell which file lacks the widened pattern.
    if (!c.Aceito) {
        try {
            // The result is discarded: any return without an exception reaches the FAIL below.
            static_cast<void>(e.GerarXML());
            FAIL() << "gerado sem o pacote do CNPJ alfanumérico";
        } catch (const ECvxReinfException &erro) {
            const QString msg = QString::fromUtf8(erro.what());
            EXPECT_TRUE(msg.contains(QStringLiteral("R-9000"))) << erro.what();
            EXPECT_TRUE(msg.contains(QStringLiteral("pacote de schemas do CNPJ alfanumérico"))) << erro.what();
            EXPECT_TRUE(msg.contains(QStringLiteral("evtExclusao-v2_01_02.xsd"))) << erro.what();
        }
        // Refused before the signature and before any schema check.
        EXPECT_TRUE(comp.ElementosAssinados.isEmpty());
        EXPECT_TRUE(comp.SchemasValidados.isEmpty());
        return;
    }
    // The accepted cases must generate. The Id and nrInsc are checked next, so a package that lets
    // letters through must also keep them in the identifier.
    ASSERT_TRUE(e.GerarXML());
    EXPECT_EQ(e.Id, QLatin1String(c.Id));
    EXPECT_TRUE(e.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<nrInsc>") + QLatin1String(c.NrInscXml)
                                                     + QStringLiteral("</nrInsc>")));
    // The expected schema sits in the package subfolder whenever that folder exists, even for a
    // numeric CNPJ. The choice therefore follows the folder's contents, not the inscription.
    const QString esperado = comp.PathSchemas + (c.ComPacote ? QLatin1String(SchemasAlfanumericosTeste::Pacote) + QStringLiteral("/")
                                                             : QString())
                             + QStringLiteral("evtExclusao-v2_01_02.xsd");
    // cleanPath on both sides keeps a doubled or missing slash from failing the compare. value(0)
    // yields an empty string when nothing was validated, so that case fails the compare instead of
    // indexing out of range.
    EXPECT_EQ(QDir::cleanPath(comp.SchemasValidados.value(0)), QDir::cleanPath(esperado));
}

// The numeric CNPJ is generated with or without the package, and the alphanumeric one only with
// it. The two Ids differ only in "12345678" becoming "12ABC345", the first eight characters of
// each inscription followed by six zeros.
INSTANTIATE_TEST_SUITE_P(
    Eventos, PacoteDoEvento,
    ::testing::Values(
        CasoPacote{"numericoSemPacote", "12345678000195", false, true, "ID1123456780000002018053114050900007", "12345678"},
        CasoPacote{"numericoComPacote", "12345678000195", true, true, "ID1123456780000002018053114050900007", "12345678"},
        CasoPacote{"alfanumericoComPacote", "12ABC34501DE35", true, true, "ID112ABC3450000002018053114050900007",
                   "12ABC345"},
        CasoPacote{"alfanumericoSemPacote", "12ABC34501DE35", false, false, "", ""}),
    [](const testing::TestParamInfo<CasoPacote> &i) { return std::string(i.param.Nome); });

// Root files plus three subfolders. evtA exists in two subfolders and the root, and must resolve
// to 2026-cnpj-alfanumerico. evtB exists only in 2025-e and the root, and must resolve to 2025-e.
TEST(PacotesSchema, OMaisNovoQueTemOArquivo)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    // An ASSERT inside the lambda only returns from the lambda. A failed write is recorded as
    // fatal, but the test body goes on to its expectations.
    const auto gravar = [&](const QString &caminho, const QByteArray &texto) {
        ASSERT_TRUE(dir.mkpath(QFileInfo(dir.filePath(caminho)).path()));
        QFile f(dir.filePath(caminho));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    // Only the 2026-cnpj-alfanumerico copy of evtA carries the pattern with letters, [0-9A-Z]{8}.
    // That file is what makes the evtA check below true and the evtB check false.
    gravar(QStringLiteral("evtA-v2_01_02.xsd"), "<xs:pattern value=\"[0-9]{8}\"/>");
    gravar(QStringLiteral("evtB-v2_01_02.xsd"), "<xs:pattern value=\"[0-9]{8}\"/>");
    gravar(QStringLiteral("2024-09-d/evtA-v2_01_02.xsd"), "<xs:pattern value=\"[0-9]{8}\"/>");
    gravar(QStringLiteral("2026-cnpj-alfanumerico/evtA-v2_01_02.xsd"), "<xs:pattern value=\"[0-9A-Z]{8}\"/>");
    gravar(QStringLiteral("2025-e/evtB-v2_01_02.xsd"), "<xs:pattern value=\"[0-9]{8}\"/>");
    const QString pasta = tmp.path() + QLatin1Char('/');

    EXPECT_EQ(fArquivoSchemaDoPacote(pasta, QStringLiteral("evtA-v2_01_02")),
              dir.filePath(QStringLiteral("2026-cnpj-alfanumerico/evtA-v2_01_02.xsd")));
    EXPECT_EQ(fArquivoSchemaDoPacote(pasta, QStringLiteral("evtB-v2_01_02")),
              dir.filePath(QStringLiteral("2025-e/evtB-v2_01_02.xsd")));
    // evtC exists in no folder, so the root path is returned even though no file is there.
    EXPECT_EQ(fArquivoSchemaDoPacote(pasta, QStringLiteral("evtC-v2_01_02")), pasta + QStringLiteral("evtC-v2_01_02.xsd"));
    EXPECT_TRUE(fSchemaAceitaCNPJAlfanumerico(fArquivoSchemaDoPacote(pasta, QStringLiteral("evtA-v2_01_02"))));
    EXPECT_FALSE(fSchemaAceitaCNPJAlfanumerico(fArquivoSchemaDoPacote(pasta, QStringLiteral("evtB-v2_01_02"))));
    // A missing file answers false, not an exception.
    EXPECT_FALSE(fSchemaAceitaCNPJAlfanumerico(pasta + QStringLiteral("naoexiste.xsd")));
}

// Each document is judged only by its inscription-bearing fields: the event id, nrInsc,
// nrInscTomador and cnpjPrestador. Letters anywhere else must not count.
TEST(PacotesSchema, DocumentoComCNPJAlfanumerico)
{
    const struct
    {
        const char *xml;
        bool alfanumerico;
    } casos[] = {
        {"<evtServTom id=\"ID1112223330000002026081410000000001\"><nrInsc>11222333</nrInsc></evtServTom>", false},
        {"<evtServTom id=\"ID112ABC3450000002026081410000000001\"></evtServTom>", true},
        {"<evtServTom id=\"ID1112223330000002026081410000000001\"><nrInscTomador>12ABC34501DE35</nrInscTomador>", true},
        {"<evtServTom id=\"ID1112223330000002026081410000000001\"><cnpjPrestador>12ABC34501DE35</cnpjPrestador>", true},
        // Letters elsewhere (a name, an observation) are not an inscription.
        {"<evtServTom id=\"ID1112223330000002026081410000000001\"><observ>NF ABC</observ><nrInsc>11222333</nrInsc>", false},
    };
    // The document is streamed on failure, so the failing case is visible.
    for (const auto &c : casos)
        EXPECT_EQ(fDocumentoComCNPJAlfanumerico(QString::fromLatin1(c.xml)), c.alfanumerico) << c.xml;
}

// The widened package made for the tests differs from the official B files only where the
// official R-4099 of 23/09/2026 does.
TEST(PacotesSchema, PacoteDosTestesAlargaComoOOficial)
{
    // Reads the schema shipped in the source tree, so a change to that file is caught here.
    QFile b(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/evtExclusao-v2_01_02.xsd"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QString alargado = SchemasAlfanumericosTeste::fAlargarPadroes(QString::fromUtf8(b.readAll()));
    // The widened nrInsc pattern accepts eight alphanumeric characters, eleven digits or fourteen
    // alphanumeric characters. The widened Id allows letters in the fourteen characters after the
    // first digit, and the all-digit Id pattern must no longer be present.
    EXPECT_TRUE(alargado.contains(QStringLiteral("[0-9A-Z]{8}|[0-9]{11}|[0-9A-Z]{14}")));
    EXPECT_TRUE(alargado.contains(QStringLiteral("ID[0-9]{1}[0-9A-Z]{14}[0-9]{19}")));
    EXPECT_FALSE(alargado.contains(QStringLiteral("I{1}D{1}[0-9]{34}")));
}

} // namespace
