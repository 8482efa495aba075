/*
 * Tests the text-based XML helpers: tag and attribute lookup, reading cdRetorno and descRetorno,
 * removing the first evento element, and pretty-printing. fLote and fRetorno build a two-event lot
 * and a two-event answer with accented text, so a removal shows as the second event moving to the
 * front. Tests of the removal create a TMensagensGravadas before the call and then check its
 * textos and tipos. On failure the removal reports by message and returns its input unchanged.
 */
#include "support/QStringGTest.h"
#include "common/RotinasXmlTexto.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

namespace {

// The exact warning expected when no node to remove is found. It is compared whole, so any change
// to the routine's wording must be repeated here.
const QString kAvisoNo = QString::fromUtf8("Nó do \"fRemovePrimeiraTagEventoNoXML\" não encontrado !");

// The two events differ in id, DigestValue and accented content, so each can be told apart after
// the first is removed.
QString fLote()
{
    return QString::fromUtf8(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_00\"><loteEventos>"
        "<evento id=\"ID1000000000000002018051010203000001\"><Reinf><evtInfoContri>São Paulo</evtInfoContri>"
        "<Signature><DigestValue>AAA=</DigestValue></Signature></Reinf></evento>"
        "<evento id=\"ID1000000000000002018051010203000002\"><Reinf><evtInfoContri>Açaí</evtInfoContri>"
        "<Signature><DigestValue>BBB=</DigestValue></Signature></Reinf></evento>"
        "</loteEventos></Reinf>");
}

// The first event has cdRetorno 0 and the second has 1. The lot status cdStatus lies outside both
// events.
QString fRetorno()
{
    return QString::fromUtf8(
        "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/retornoLoteEventos/v1_03_00\">"
        "<retornoLoteEventos id=\"L1\"><status><cdStatus>1</cdStatus></status><retornoEventos>"
        "<evento id=\"E1\"><Reinf><evtTotal><ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno>"
        "<descRetorno>SUCESSO</descRetorno></ideStatus></ideRecRetorno>"
        "<infoRecEv><nrProtEntr>1.2.0000001</nrProtEntr></infoRecEv></evtTotal></Reinf></evento>"
        "<evento id=\"E2\"><Reinf><evtTotal><ideRecRetorno><ideStatus><cdRetorno>1</cdRetorno>"
        "<descRetorno>ERRO ção</descRetorno></ideStatus></ideRecRetorno></evtTotal></Reinf></evento>"
        "</retornoEventos></retornoLoteEventos></Reinf>");
}

// The third argument is where the search starts. In t the first <b opens at index 3, so searching
// from 5 finds <b> at 18 and gives dois. An opening tag with attributes still matches, and a
// missing closing tag gives empty.
TEST(ValorTagXML, AchaConteudoAPartirDaPosicao)
{
    const QString t = QStringLiteral("<a><b x=\"1\">um</b><b>dois</b></a>");
    EXPECT_EQ(fValorTagXML(QStringLiteral("b"), t), QStringLiteral("um"));
    EXPECT_EQ(fValorTagXML(QStringLiteral("b"), t, 5), QStringLiteral("dois"));
    EXPECT_EQ(fValorTagXML(QStringLiteral("c"), t), QString());
    EXPECT_EQ(fValorTagXML(QStringLiteral("b"), QStringLiteral("<b>sem fim")), QString());
    // Plain text search: "<evento" also starts "<eventos".
    EXPECT_EQ(fValorTagXML(QStringLiteral("evento"), QStringLiteral("<eventos><evento>x</evento>")),
              QStringLiteral("<evento>x"));
}

// Spaces around the attribute name and the equals sign are accepted, and so are single quotes. An
// unknown attribute or element gives empty.
TEST(ValorAtributoXML, LeAtributoComAspasSimplesEEspacos)
{
    const QString t = QStringLiteral("<r><retornoEvento  Id  ='ID9'  tipo=\"x\"><a Id=\"outro\"/></retornoEvento></r>");
    EXPECT_EQ(fValorAtributoXML(QStringLiteral("retornoEvento"), QStringLiteral("Id"), t), QStringLiteral("ID9"));
    EXPECT_EQ(fValorAtributoXML(QStringLiteral("retornoEvento"), QStringLiteral("tipo"), t), QStringLiteral("x"));
    EXPECT_EQ(fValorAtributoXML(QStringLiteral("retornoEvento"), QStringLiteral("nada"), t), QString());
    EXPECT_EQ(fValorAtributoXML(QStringLiteral("ausente"), QStringLiteral("Id"), t), QString());
}

// When ideStatus has content, both values come from inside it, trimmed, even though another
// cdRetorno comes first. A blank ideStatus falls back to the first cdRetorno in the text.
TEST(ValorRetorno, PrefereOConteudoDeIdeStatus)
{
    const QString comStatus = QStringLiteral(
        "<x><cdRetorno>9</cdRetorno></x><ideStatus><cdRetorno> 2 </cdRetorno>"
        "<descRetorno> Em processamento </descRetorno></ideStatus>");
    EXPECT_EQ(fCdRetorno(comStatus), QStringLiteral("2"));
    EXPECT_EQ(fDescRetorno(comStatus), QStringLiteral("Em processamento"));
    EXPECT_EQ(fCdRetorno(QStringLiteral("<x><cdRetorno>9</cdRetorno></x><ideStatus> </ideStatus>")),
              QStringLiteral("9"));
    EXPECT_EQ(fCdRetorno(QStringLiteral("<x/>")), QString());
}

// The second event's DigestValue and accented content survive the first removal. A second removal
// leaves no evento but keeps loteEventos, and neither removal raises a message.
TEST(RemovePrimeiraTagEvento, NoLoteOProximoEventoPassaASerOPrimeiro)
{
    TMensagensGravadas mensagens;
    const QString depois = fRemovePrimeiraTagEventoNoXML(fLote());
    EXPECT_TRUE(mensagens.textos.isEmpty());
    EXPECT_EQ(fValorTagXML(QStringLiteral("DigestValue"), depois), QStringLiteral("BBB="));
    EXPECT_TRUE(depois.contains(QString::fromUtf8("Açaí")));
    EXPECT_FALSE(depois.contains(QStringLiteral("ID1000000000000002018051010203000001")));
    EXPECT_TRUE(depois.contains(QStringLiteral("ID1000000000000002018051010203000002")));

    const QString vazio = fRemovePrimeiraTagEventoNoXML(depois);
    EXPECT_FALSE(vazio.contains(QStringLiteral("<evento")));
    EXPECT_TRUE(vazio.contains(QStringLiteral("loteEventos")));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// After the removal, the first cdRetorno and descRetorno found belong to the former second event.
// The lot's cdStatus is left in place.
TEST(RemovePrimeiraTagEvento, NoRetornoOStatusDaProximaLinhaAparece)
{
    TMensagensGravadas mensagens;
    ASSERT_EQ(fCdRetorno(fRetorno()), QStringLiteral("0"));
    const QString depois = fRemovePrimeiraTagEventoNoXML(fRetorno());
    EXPECT_EQ(fCdRetorno(depois), QStringLiteral("1"));
    EXPECT_EQ(fDescRetorno(depois), QString::fromUtf8("ERRO ção"));
    EXPECT_EQ(fValorTagXML(QStringLiteral("cdStatus"), depois), QStringLiteral("1"));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// The three failing inputs are an unclosed document, an evento under an element other than
// loteEventos, and empty text. Each gives back its input and exactly one Aviso. A fresh recorder
// per input keeps the counts apart.
TEST(RemovePrimeiraTagEvento, FalhaAvisaEDevolveOTextoIntacto)
{
    const QString naoXml = QStringLiteral("<Reinf><loteEventos>");
    const QString semNo = QStringLiteral("<Reinf><outro><evento/></outro></Reinf>");
    for (const QString &entrada : {naoXml, semNo, QString()}) {
        TMensagensGravadas mensagens;
        EXPECT_EQ(fRemovePrimeiraTagEventoNoXML(entrada), entrada);
        EXPECT_EQ(mensagens.textos, QStringList{kAvisoNo});
        EXPECT_EQ(mensagens.tipos.value(0), TTipoMensagem::Aviso);
    }
}

// Each level is indented by two spaces. Input that does not parse comes back unchanged, and the
// XML declaration is kept at the start.
TEST(FormatarXML, UmElementoPorLinha)
{
    const QString formatado = fFormatarXML(QStringLiteral("<a><b>x</b><c/></a>"));
    EXPECT_EQ(formatado.trimmed().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("<a>"), QStringLiteral("  <b>x</b>"), QStringLiteral("  <c/>"),
                           QStringLiteral("</a>")}));
    EXPECT_EQ(fFormatarXML(QStringLiteral("<a><b>")), QStringLiteral("<a><b>"));
    EXPECT_TRUE(fFormatarXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"))
                    .startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
}


// The Reinf documents declare their namespace as the default one: formatting keeps the
// names and declarations as written instead of making up prefixes.
TEST(FormatarXML, NamespacesComoEscritos)
{
    const QString formatado = fFormatarXML(
        QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtInfoContribuinte/v2_01_02\">"
                       "<evtInfoContri id=\"ID1\"/><ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"/></Reinf>"));
    // Compared line by line after trimming, so the expected lines differ from the input only by
    // the indent and line breaks that formatting adds.
    EXPECT_EQ(formatado.trimmed().split(QLatin1Char('\n')),
              (QStringList{
                  QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtInfoContribuinte/v2_01_02\">"),
                  QStringLiteral("  <evtInfoContri id=\"ID1\"/>"),
                  QStringLiteral("  <ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"/>"),
                  QStringLiteral("</Reinf>")}));
}

} // namespace
