/*
 * Tests TGravadorXml::Gravar, which writes XML text to a file. It picks the folder from the file
 * name first, then the given path, then PathSalvar, and creates any missing folders. It prepends a
 * UTF-8 declaration when the text does not start with one, converts non-UTF-8 content and removes
 * "<->" markers. Failures surface as ECvxDFeException with an "Erro ao salvar." first line. Each
 * test gets a fresh QTemporaryDir. fSalvar names a "salvar/" subfolder that does not yet exist, so
 * Gravar must create it. fLer returns an empty array when the file cannot be opened.
 */
#include "support/QStringGTest.h"
#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TGravadorXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray Declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

class GravadorXml : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Pasta.isValid()); }
    QByteArray fLer(const QString &caminho) const
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString fSalvar() const { return Pasta.path() + QStringLiteral("/salvar/"); }
    QTemporaryDir Pasta;
};

struct CasoConteudo
{
    // The case name becomes the name of the parameterized test.
    const char *nome;
    QByteArray conteudo;
    // When false, the content is treated as Latin-1 and converted: the byte 0xE7 is written as the
    // two-byte UTF-8 sequence C3 A7.
    bool utf8;
    // The exact bytes expected on disk after Gravar.
    QByteArray gravado;
};

class ConteudoGravado : public GravadorXml, public ::testing::WithParamInterface<CasoConteudo> {};

TEST_P(ConteudoGravado, DeclaracaoMarcadoresECodificacao)
{
    const CasoConteudo &caso = GetParam();
    ASSERT_TRUE(TGravadorXml::Gravar(QStringLiteral("a.xml"), caso.conteudo, QString(), fSalvar(), caso.utf8));
    EXPECT_EQ(fLer(fSalvar() + QStringLiteral("a.xml")), caso.gravado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConteudoGravado,
    ::testing::Values(
        CasoConteudo{"utf8_marcado", "<a>\xc3\xa7</a>", true, Declaracao + "<a>\xc3\xa7</a>"},
        CasoConteudo{"ansi_convertido", "<a>\xe7</a>", false, Declaracao + "<a>\xc3\xa7</a>"},
        CasoConteudo{"ja_declarado_intacto", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xe7</a>", false,
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xe7</a>"},
        CasoConteudo{"declaracao_tardia_nao_conta",
                     "<a>                                                 <?xml encoding=\"utf-8\"?></a>", true,
                     Declaracao + "<a>                                                 <?xml encoding=\"utf-8\"?></a>"},
        CasoConteudo{"marcador_removido", "<a><-><->x<-><-></a>", true, Declaracao + "<a>x</a>"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(GravadorXml, PastaDoNomeDepoisAPathDepoisPathSalvar)
{
    const QString outra = Pasta.path() + QStringLiteral("/nome/sub");
    // A name with its own folder wins over the path argument; the subfolders "nome/sub" are
    // created.
    EXPECT_TRUE(TGravadorXml::Gravar(outra + QStringLiteral("/um.xml"), QStringLiteral("<a/>"), Pasta.path(), fSalvar()));
    EXPECT_TRUE(TGravadorXml::Gravar(QStringLiteral("dois.xml"), QStringLiteral("<b/>"), Pasta.path() + QStringLiteral("/apath"), fSalvar()));
    // With neither a folder in the name nor a path, the file goes to PathSalvar.
    EXPECT_TRUE(TGravadorXml::Gravar(QStringLiteral("tres.xml"), QStringLiteral("<c/>"), QString(), fSalvar()));
    EXPECT_EQ(fLer(outra + QStringLiteral("/um.xml")), Declaracao + "<a/>");
    EXPECT_EQ(fLer(Pasta.path() + QStringLiteral("/apath/dois.xml")), Declaracao + "<b/>");
    EXPECT_EQ(fLer(fSalvar() + QStringLiteral("tres.xml")), Declaracao + "<c/>");

    // An existing file is replaced.
    EXPECT_TRUE(TGravadorXml::Gravar(QStringLiteral("tres.xml"), QStringLiteral("<d/>"), QString(), fSalvar()));
    EXPECT_EQ(fLer(fSalvar() + QStringLiteral("tres.xml")), Declaracao + "<d/>");
}

TEST_F(GravadorXml, Falhas)
{
    // Returns the exception text, or an empty string if the call did not throw.
    const auto mensagem = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const ECvxDFeException &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // A name made only of blanks counts as not given, so it is trimmed before it is checked.
    EXPECT_EQ(mensagem([&] { static_cast<void>(TGravadorXml::Gravar(QStringLiteral(" "), QStringLiteral("<a/>"), QString(), fSalvar())); }),
              QStringLiteral("Erro ao salvar.\r\nNome de arquivo não informado"));
    // A file where the folder should be.
    QFile bloqueio(Pasta.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString msg = mensagem([&] {
        static_cast<void>(TGravadorXml::Gravar(QStringLiteral("x.xml"), QStringLiteral("<a/>"), Pasta.path() + QStringLiteral("/arquivo/sub"), fSalvar()));
    });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro ao salvar.\r\n"))) << msg.toStdString();
}

} // namespace
