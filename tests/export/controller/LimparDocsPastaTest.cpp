// Emptying the folder of saved documents beside the program: everything in it goes,
// nothing outside it is touched, links are removed as links.
#include "common/CaminhoAplicacao.h"
#include "export/controller/TBaseExportacaoController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns true only when the file opened for writing and every byte of the content went in, so a
// short write fails the calling ASSERT; by default it writes the single byte "x".
bool fEscrever(const QString &caminho, const QByteArray &conteudo = QByteArrayLiteral("x"))
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

// What the folder beside the program holds before the cleaning.
enum class TPastaDocs { Nenhuma, Minuscula, Maiuscula, Ambas, LinkParaFora, Arquivo };

// One parameter of the suite: Nome names the generated test and is what PrintTo shows, and Pasta
// picks what is put at the folder's place before the cleaning.
struct TCasoLimpeza
{
    const char *Nome;
    TPastaDocs Pasta;
};

void PrintTo(const TCasoLimpeza &c, std::ostream *os) { *os << c.Nome; }

class LimparDocsPasta : public ::testing::TestWithParam<TCasoLimpeza>
{
protected:
    // Builds "programa", which stands for the folder beside the program, and "fora", outside it,
    // each holding files that must still exist after the cleaning; the program path is set with a
    // trailing slash.
    void SetUp() override
    {
        ASSERT_TRUE(m_raiz.isValid());
        m_programa = m_raiz.filePath(QStringLiteral("programa"));
        m_fora = m_raiz.filePath(QStringLiteral("fora"));
        ASSERT_TRUE(QDir().mkpath(m_programa));
        ASSERT_TRUE(QDir().mkpath(m_fora + QStringLiteral("/sub")));
        ASSERT_TRUE(fEscrever(m_fora + QStringLiteral("/guardado.xml")));
        ASSERT_TRUE(fEscrever(m_fora + QStringLiteral("/sub/tambem.xml")));
        ASSERT_TRUE(fEscrever(m_programa + QStringLiteral("/vizinho.ini")));
        pDefinirCaminhoAplicacao(m_programa + QLatin1Char('/'));
    }
    // Clears the program path set in SetUp before the temporary root is deleted with the fixture.
    void TearDown() override { pDefinirCaminhoAplicacao(QString()); }

    // A folder of documents with files, a subfolder and links out of it.
    void pPovoar(const QString &pasta)
    {
        ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/lote/interno")));
        ASSERT_TRUE(fEscrever(pasta + QStringLiteral("/evento.xml")));
        ASSERT_TRUE(fEscrever(pasta + QStringLiteral("/lote/interno/retorno.xml")));
        // Links to a folder and to a file outside the documents folder: the test later checks both
        // targets still exist, so the cleaning must delete the links and not what they point to.
        ASSERT_TRUE(QFile::link(m_fora, pasta + QStringLiteral("/pasta-de-fora")));
        ASSERT_TRUE(QFile::link(m_fora + QStringLiteral("/guardado.xml"), pasta + QStringLiteral("/lote/arquivo-de-fora")));
    }

    QTemporaryDir m_raiz;
    QString m_programa;
    QString m_fora;
};

} // namespace

TEST_P(LimparDocsPasta, EsvaziaSoAPastaDeDocumentos)
{
    const QString minuscula = m_programa + QStringLiteral("/docs");
    const QString maiuscula = m_programa + QStringLiteral("/Docs");
    switch (GetParam().Pasta) {
    case TPastaDocs::Nenhuma:
        break;
    case TPastaDocs::Minuscula:
        pPovoar(minuscula);
        break;
    case TPastaDocs::Maiuscula:
        pPovoar(maiuscula);
        break;
    case TPastaDocs::Ambas:
        pPovoar(minuscula);
        pPovoar(maiuscula);
        break;
    case TPastaDocs::LinkParaFora:
        // Both spellings become links to the outside folder, whose files must survive.
        ASSERT_TRUE(QFile::link(m_fora, minuscula));
        ASSERT_TRUE(QFile::link(m_fora, maiuscula));
        break;
    case TPastaDocs::Arquivo:
        ASSERT_TRUE(fEscrever(minuscula));
        break;
    }
    // An ASSERT inside pPovoar only returns from that helper, so a failed setup has to be caught
    // here to stop the test.
    if (HasFatalFailure())
        return;

    TBaseExportacaoController::LimparDocsPasta();

    // One real, empty folder of documents remains.
    const QFileInfo docs(minuscula);
    EXPECT_TRUE(docs.isDir());
    EXPECT_FALSE(docs.isSymLink());
    // Hidden and System are included so that hidden or special leftovers also count as not empty.
    EXPECT_TRUE(QDir(minuscula).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    // exists() follows links and is false for a dangling one, so isSymLink is checked too, to see
    // that no link is left under the uppercase name.
    EXPECT_FALSE(QFileInfo(maiuscula).exists() || QFileInfo(maiuscula).isSymLink());
    // Nothing outside it changed.
    EXPECT_TRUE(QFileInfo::exists(m_programa + QStringLiteral("/vizinho.ini")));
    EXPECT_TRUE(QFileInfo::exists(m_fora + QStringLiteral("/guardado.xml")));
    EXPECT_TRUE(QFileInfo::exists(m_fora + QStringLiteral("/sub/tambem.xml")));
}

const TCasoLimpeza CasosLimpeza[] = {
    {"SemPasta", TPastaDocs::Nenhuma},
    {"PastaMinuscula", TPastaDocs::Minuscula},
    {"PastaMaiuscula", TPastaDocs::Maiuscula},
    {"AsDuasGrafias", TPastaDocs::Ambas},
    {"PastaQueEhLinkParaFora", TPastaDocs::LinkParaFora},
    {"ArquivoNoLugarDaPasta", TPastaDocs::Arquivo},
};

// Each generated test takes its case's Nome, so the names must stay distinct and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Casos, LimparDocsPasta, ::testing::ValuesIn(CasosLimpeza),
                         [](const ::testing::TestParamInfo<TCasoLimpeza> &i) { return std::string(i.param.Nome); });
