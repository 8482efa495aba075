// The service's schema catalogue: the layout 2.1.2 answers are found by namespace, and the
// two official return schemas that do not compile as published (an empty minLength) are
// mended in memory, never on disk.
#include "tools/reinf-service/CatalogoSchemas.h"
#include "tools/reinf-service/XmlSeguro.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const std::string Pasta = CORVEX_SOURCE_DIR "/resources/schemas";

TEST(CatalogoSchemas, BrokenOfficialReturnSchemasAreMendedInMemoryOnly)
{
    ServicoReinf::CatalogoSchemas catalogo(Pasta);
    for (const char *nome : {"evtRet", "evtRetCons"}) {
        const std::string ns = std::string("http://www.reinf.esocial.gov.br/schemas/") + nome + "/v2_01_02";
        ASSERT_TRUE(catalogo.fConhece(ns)) << nome;
        // A document that is not valid: the schema compiled, so the validator says why.
        std::string erro;
        ServicoReinf::TDocXml doc = ServicoReinf::fLerXml("<Reinf xmlns=\"" + ns + "\"><outro/></Reinf>", erro);
        ASSERT_TRUE(doc) << erro;
        EXPECT_FALSE(catalogo.fValidar(xmlDocGetRootElement(doc.get()), erro)) << nome;
        EXPECT_EQ(erro.find("não pôde ser lido"), std::string::npos) << nome << ": " << erro;
        EXPECT_NE(erro.find("outro"), std::string::npos) << nome << ": " << erro;
        // The file itself is as published.
        QFile f(QString::fromStdString(Pasta + "/" + nome + "-v2_01_02.xsd"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("<xs:minLength value=\"\"/>")) << nome;
    }
    EXPECT_EQ(ServicoReinf::fCorrigirSchema("<a><xs:minLength value=\"\"/><xs:minLength value=\"\"/></a>"),
              "<a><xs:minLength value=\"0\"/><xs:minLength value=\"0\"/></a>");
    // Answers of both layouts keep their own files.
    EXPECT_TRUE(catalogo.fConhece("http://www.reinf.esocial.gov.br/schemas/evtTotal/v2_01_02"));
    EXPECT_TRUE(catalogo.fConhece("http://www.reinf.esocial.gov.br/schemas/evtTotal/v1_03_02"));
}

} // namespace

namespace {

// The withholdings' schema names hold digits; a name that could leave the folder does not
// name a schema.
TEST(CatalogoSchemas, NomesComDigitosConhecidosECaminhosRecusados)
{
    ServicoReinf::CatalogoSchemas catalogo(Pasta);
    const std::string raiz = "http://www.reinf.esocial.gov.br/schemas/";
    for (const char *nome : {"evt4010PagtoBeneficiarioPF", "evt4020PagtoBeneficiarioPJ", "evt4040PagtoBenefNaoIdentificado",
                             "evt4080RetencaoRecebimento", "evt4099FechamentoDirf"})
        EXPECT_TRUE(catalogo.fConhece(raiz + nome + "/v2_01_02")) << nome;
    for (const char *nome : {"../evtTotal", "4020evt", "evt.Total", "evt Total", ""})
        EXPECT_FALSE(catalogo.fConhece(raiz + nome + "/v2_01_02")) << nome;
    EXPECT_EQ(ServicoReinf::CatalogoSchemas::fNomeDoNamespace(raiz + "evt4020PagtoBeneficiarioPJ/v2_01_02"),
              "evt4020PagtoBeneficiarioPJ");
}

} // namespace
