/*
 * Checks three areas of TLoteEventos. The first is splitting a text into one item per <Reinf>
 * document. The second is how TItemLoteEventos derives an event identifier from its XML. The third
 * is schema validation of the generated batch. The first two are parameterized suites named by
 * each case's nome. The third uses a fixture that selects layout 1.03.02 and points schemas at the
 * source tree before each test, with an empty temporary directory serving as a folder that holds
 * no schema.
 */
#include "support/QStringGTest.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TLoteEventos.h"
#include "reinf/transmission/TServicosCvxReinf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Doc1 carries an XML declaration and an id, and Doc3 a non-ASCII character, so the split must
// keep both and round-trip UTF-8.
const QString Doc1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf><a id=\"ID1\"/></Reinf>");
const QString Doc2 = QStringLiteral("<Reinf><b/></Reinf>");
const QString Doc3 = QStringLiteral("<Reinf><c>ç</c></Reinf>");

struct CasoDivisao
{
    const char *nome;
    QString texto;
    QStringList itens;
};

class DivisaoDoTexto : public ::testing::TestWithParam<CasoDivisao> {};

TEST_P(DivisaoDoTexto, UmItemPorDocumento)
{
    TCvxReinf reinf;
    TServicosCvxReinf dono(reinf);
    // A TLoteEventos needs a TServicosCvxReinf owner, which is itself built on a TCvxReinf.
    TLoteEventos lote(dono);
    const CasoDivisao &caso = GetParam();
    // LoadFromString reports success exactly when at least one complete document was found.
    EXPECT_EQ(lote.LoadFromString(caso.texto), !caso.itens.isEmpty());
    ASSERT_EQ(lote.Count(), caso.itens.size());
    for (int i = 0; i < lote.Count(); ++i)
        EXPECT_EQ(QString::fromUtf8(lote.Items(i).XML), caso.itens[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DivisaoDoTexto,
    ::testing::Values(CasoDivisao{"tres_juntos", Doc1 + Doc2 + Doc3, {Doc1, Doc2, Doc3}},
                      CasoDivisao{"tres_com_brancos", Doc1 + QStringLiteral("\r\n  ") + Doc2 + QStringLiteral(" \t") + Doc3 + QStringLiteral("\n"),
                                  {Doc1, Doc2, Doc3}},
                      CasoDivisao{"brancos_antes_ficam", QStringLiteral("  ") + Doc2, {QStringLiteral("  ") + Doc2}},
                      CasoDivisao{"sobra_sem_fim_ignorada", Doc2 + QStringLiteral("<Reinf><d>"), {Doc2}},
                      CasoDivisao{"sem_fim", QStringLiteral("<Reinf><a/>"), {}},
                      CasoDivisao{"vazio", QString(), {}}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoId
{
    const char *nome;
    const char *xml;
    const char *id;
};

class IdentificadorDoItem : public ::testing::TestWithParam<CasoId> {};

TEST_P(IdentificadorDoItem, DigitosDosTrintaEOitoCaracteres)
{
    // The item is built directly, since IDEvento works from XML alone.
    TItemLoteEventos item;
    item.XML = GetParam().xml;
    EXPECT_EQ(item.IDEvento(), QString::fromLatin1(GetParam().id));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, IdentificadorDoItem,
    ::testing::Values(
        CasoId{"padrao", "<Reinf><evtX id=\"ID1112223330000002018053114050900001\"><a/></evtX></Reinf>",
               "ID1112223330000002018053114050900001"},
        CasoId{"primeiro_id", "<Reinf xmlns=\"u\"><evtX id=\"ID2\"/><y id=\"ID3\"/></Reinf>", "ID23"},
        CasoId{"curto_leva_digitos_seguintes", "<a id=\"ID12\"><b>345</b></a>", "ID12345"},
        CasoId{"sem_id", "<Reinf><a/></Reinf>", ""},
        CasoId{"maiusculas_nao_contam", "<Reinf><a ID=\"ID9\"/></Reinf>", ""}),
    [](const auto &info) { return std::string(info.param.nome); });

class ValidacaoDoLote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp aborts the test if the temporary directory could not be created.
        ASSERT_TRUE(Pasta.isValid());
        Reinf.Configuracoes().Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
        Reinf.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR "/"));
    }
    TCvxReinf Reinf;
    TServicosCvxReinf Dono{Reinf};
    QTemporaryDir Pasta;
};

TEST_F(ValidacaoDoLote, LoteSemEventosEInvalido)
{
    TLoteEventos lote(Dono);
    Reinf.Configuracoes().Geral().SetExibirErroSchema(true);
    try {
        // With ExibirErroSchema on, an empty batch fails validation. XML is still set, as checked
        // below.
        lote.GerarXML();
        ADD_FAILURE() << "an empty batch is not valid";
    } catch (const ECvxReinfException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Houve erro na validação do Lote: ")))
            << e.what();
    }
    EXPECT_EQ(lote.XML, QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_02\">"
                                       "<loteEventos></loteEventos></Reinf>"));

    // Without ExibirErroSchema the invalid batch goes as it is.
    Reinf.Configuracoes().Geral().SetExibirErroSchema(false);
    // The same invalid batch is accepted once ExibirErroSchema is off.
    EXPECT_NO_THROW(lote.GerarXML());
}

TEST_F(ValidacaoDoLote, SchemaAusenteSempreFalha)
{
    Reinf.Configuracoes().Arquivos().SetPathSchemas(Pasta.path() + QLatin1Char('/'));
    Reinf.Configuracoes().Geral().SetExibirErroSchema(false);
    TLoteEventos lote(Dono);
    // A missing schema file throws ECvxDFeException even with ExibirErroSchema off. The message is
    // built from fPathSchemas and the schema name for the configured version.
    const QString esperado = QStringLiteral("Arquivo \r\n") + Reinf.fPathSchemas()
        + QStringLiteral("EnvioLoteEventos-v1_03_02.xsd\r\nNão encontrado");
    try {
        lote.GerarXML();
        ADD_FAILURE() << "a missing schema is an error";
    } catch (const ECvxDFeException &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), esperado);
    }
}

} // namespace
