/*
 * Tests what every Reinf event shares when generated through GerarXML. This covers the
 * 36-character identifier built from the contributor's inscription, a moment and a sequence. It
 * also covers the document frame, schema validation and its error texts, table conversion errors,
 * and text filtering that keeps the document well-formed. The cases use TevtExclusao and
 * TevtInfoContri with a TComponenteArvore, which records the namespace, the signed elements, the
 * validated schemas and each draw, and can be told to fail validation.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/EConversaoReinf.h"
#include "reinf/documents/TevtExclusao.h"
#include "reinf/documents/TevtInfoContri.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <functional>

namespace {

// Returns the text between the first de and the next ate after it, or an empty string if either is
// missing.
QString fEntre(const QString &texto, const QString &de, const QString &ate)
{
    const qsizetype a = texto.indexOf(de);
    const qsizetype b = a < 0 ? -1 : texto.indexOf(ate, a + de.size());
    return (a < 0 || b < 0) ? QString() : texto.mid(a + de.size(), b - a - de.size());
}

// One identifier case. A Sequencial of 0 asks the component to draw a number.
struct CasoIdentificador
{
    const char *Nome;
    TContribuinte Contribuinte;
    const char *NrInsc;
    int Sequencial;
    const char *IdAnterior;   // an Id set before generation
    const char *Id;           // the identifier expected
    const char *NrInscXml;    // what ideContri carries
    const char *Alerta;       // end of the one warning expected, or empty
    bool Sorteia;             // whether a number was drawn
};

void PrintTo(const CasoIdentificador &c, std::ostream *os) { *os << c.Nome; }

class Identificador : public ::testing::TestWithParam<CasoIdentificador>
{
};

// Every event gets its identifier and its contributor the same way; R-9000 is the
// smallest event to show it.
TEST_P(Identificador, ComesFromTheContributorTheMomentAndTheSequence)
{
    const CasoIdentificador &c = GetParam();
    TComponenteArvore comp;
    comp.Contribuinte = c.Contribuinte;
    TevtExclusao e(comp);
    // CPF for a private person, CNPJ otherwise.
    e.ideContri.TpInsc = c.Contribuinte == TContribuinte::tcPessoaFisica ? TtpInsc::tiCPF : TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = QString::fromLatin1(c.NrInsc);
    e.Sequencial = c.Sequencial;
    e.Id = QString::fromLatin1(c.IdAnterior);
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.infoExclusao.tpEvento = QStringLiteral("R-2010");
    e.infoExclusao.nrRecEvt = QStringLiteral("1-2");
    e.infoExclusao.perApur = QStringLiteral("2018-05");
    ASSERT_TRUE(e.GerarXML());

    EXPECT_EQ(e.Id, QLatin1String(c.Id));
    // Every identifier has 36 characters, whichever path built it.
    EXPECT_EQ(e.Id.size(), 36);
    const QString xml = e.Gerador.ArquivoFormatoXML;
    // The identifier is written as the id attribute of the event element.
    EXPECT_TRUE(xml.contains(QStringLiteral("<evtExclusao id=\"") + QLatin1String(c.Id) + QStringLiteral("\">")));
    const QString tpInsc = c.Contribuinte == TContribuinte::tcPessoaFisica ? QStringLiteral("2") : QStringLiteral("1");
    // A company's ideContri carries only the first eight digits. A private person or public body's
    // carries the whole number.
    EXPECT_EQ(fEntre(xml, QStringLiteral("<ideContri>"), QStringLiteral("</ideContri>")),
              QStringLiteral("<tpInsc>") + tpInsc + QStringLiteral("</tpInsc><nrInsc>") + QLatin1String(c.NrInscXml)
                  + QStringLiteral("</nrInsc>"));
    // A draw happens only when no sequence is given and no 36-character Id was set, and it asks
    // for at most 99998.
    EXPECT_EQ(comp.MaximosSorteados, c.Sorteia ? QList<int>{99998} : QList<int>{});
    if (*c.Alerta) {
        ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1);
        EXPECT_TRUE(e.Gerador.ListaDeAlertas[0].endsWith(QString::fromUtf8(c.Alerta)))
            << e.Gerador.ListaDeAlertas[0].toStdString();
    } else {
        EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty()) << e.Gerador.ListaDeAlertas.join(u'\n').toStdString();
    }
}

// Company case traced: "ID", then 1 for tpInsc, then the first eight inscription digits padded
// with zeros to 14, then 14 digits of the moment the test component supplies, then sequence 7 as
// 00007. A private person gives 2 and the eleven digits padded to 14. A longer sequence keeps its
// last five digits, so 123456 gives 23456, and a drawn number fills the same place. A preset
// 36-character Id is kept, while one of any other length is rebuilt. The pessoaFisica row also
// warns, because eleven digits fall short of the field's minimum.
INSTANTIATE_TEST_SUITE_P(
    Eventos, Identificador,
    ::testing::Values(
        CasoIdentificador{"pessoaJuridica", TContribuinte::tcPessoaJuridica, "12345678000195", 7, "",
                          "ID1123456780000002018053114050900007", "12345678", "", false},
        CasoIdentificador{"pessoaFisica", TContribuinte::tcPessoaFisica, "12345678909", 7, "",
                          "ID2123456789090002018053114050900007", "12345678909",
                          "/nrInsc() - Tamanho menor que o mínimo permitido [12345678909].", false},
        CasoIdentificador{"orgaoPublico", TContribuinte::tcOrgaoPublico, "12345678000195", 7, "",
                          "ID1123456780001952018053114050900007", "12345678000195", "", false},
        CasoIdentificador{"sequenciaSorteada", TContribuinte::tcPessoaJuridica, "12345678000195", 0, "",
                          "ID1123456780000002018053114050900042", "12345678", "", true},
        CasoIdentificador{"sequenciaComMaisDeCincoDigitos", TContribuinte::tcPessoaJuridica, "12345678000195",
                          123456, "", "ID1123456780000002018053114050923456", "12345678", "", false},
        CasoIdentificador{"idDe36CaracteresMantido", TContribuinte::tcPessoaJuridica, "12345678000195", 0,
                          "ID1999999990000002017010100000012345", "ID1999999990000002017010100000012345",
                          "12345678", "", false},
        CasoIdentificador{"idDeOutroTamanhoRefeito", TContribuinte::tcPessoaJuridica, "12345678000195", 7, "ID123",
                          "ID1123456780000002018053114050900007", "12345678", "", false}),
    [](const testing::TestParamInfo<CasoIdentificador> &i) { return std::string(i.param.Nome); });

// Checks the exact frame, in order: the declaration, the Reinf root with the version's namespace,
// the event element with its id, then ideEvento, ideContri and the event's own group.
TEST(TReinfEvento, TheFrameOfAnEventDocument)
{
    TComponenteArvore comp;
    // The version chooses both the namespace and the schema file name.
    comp.Versao = TVersaoReinf::v1_03_00;
    TevtExclusao e(comp);
    e.Sequencial = 1;
    // tpAmb and procEmi are written as their table codes, both 1 here.
    e.ideEvento.TpAmb = TtpAmb::taProducao;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.ideContri.NrInsc = QStringLiteral("12345678000195");
    e.infoExclusao.tpEvento = QStringLiteral("R-2010");
    e.infoExclusao.nrRecEvt = QStringLiteral("1234-5");
    e.infoExclusao.perApur = QStringLiteral("2018-05");
    ASSERT_TRUE(e.GerarXML());
    const QString ns = QStringLiteral("http://www.reinf.esocial.gov.br/schemas/evtExclusao/v1_03_00");
    EXPECT_EQ(e.Gerador.ArquivoFormatoXML,
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"") + ns
                  + QStringLiteral("\"><evtExclusao id=\"ID1123456780000002018053114050900001\">"
                                   "<ideEvento><tpAmb>1</tpAmb><procEmi>1</procEmi><verProc>Corvex 1.0</verProc></ideEvento>"
                                   "<ideContri><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc></ideContri>"
                                   "<infoExclusao><tpEvento>R-2010</tpEvento><nrRecEvt>1234-5</nrRecEvt>"
                                   "<perApur>2018-05</perApur></infoExclusao></evtExclusao></Reinf>"));
    EXPECT_EQ(comp.Namespace, ns);
    // Only the event element is signed, not the Reinf root.
    EXPECT_EQ(comp.ElementosAssinados, QStringList{QStringLiteral("evtExclusao")});
    EXPECT_EQ(comp.SchemasValidados, QStringList{QStringLiteral("/schemas/evtExclusao-v1_03_00.xsd")});
    EXPECT_EQ(e.VersaoDF(), TVersaoReinf::v1_03_00);
    // XML() returns the same text, as bytes.
    EXPECT_EQ(QString::fromUtf8(e.XML()), e.Gerador.ArquivoFormatoXML);
}

// One schema-failure case. ExibirErroSchema decides whether the validator's text follows the short
// message.
struct CasoFalhaSchema
{
    const char *Nome;
    TVersaoReinf Versao;
    bool ExibirErroSchema;
    const char *Mensagem;
};

void PrintTo(const CasoFalhaSchema &c, std::ostream *os) { *os << c.Nome; }

class FalhaSchema : public ::testing::TestWithParam<CasoFalhaSchema>
{
};

TEST_P(FalhaSchema, RaisesWithTheEventsSchemaAndOptionallyTheValidatorsText)
{
    const CasoFalhaSchema &c = GetParam();
    TComponenteArvore comp;
    comp.Versao = c.Versao;
    comp.ExibirErroSchema = c.ExibirErroSchema;
    comp.SchemaValido = false;
    // The validator's text that the component reports.
    comp.ErroSchema = QStringLiteral("Element 'classTrib': [facet 'pattern'] The value '' is not accepted.");
    TevtInfoContri e(comp);
    e.Sequencial = 1;
    try {
        // The cast drops the unused result, and the call must throw.
        static_cast<void>(e.GerarXML());
        FAIL() << "a schema failure must raise";
    } catch (const ECvxReinfException &erro) {
        EXPECT_EQ(erro.Mensagem(), QString::fromUtf8(c.Mensagem));
    }
    const QString curta = QStringLiteral("Falha na validação dos dados do evento: evtInfoContribuinte-v")
                          + fVersaoReinfParaStr(c.Versao) + QStringLiteral("\r\n");
    // ErroValidacao holds the short line. ErroValidacaoCompleto adds a blank line and the
    // validator's text, whatever ExibirErroSchema says.
    EXPECT_EQ(e.ErroValidacao(), curta);
    EXPECT_EQ(e.ErroValidacaoCompleto(), curta + QStringLiteral("\r\n") + comp.ErroSchema);
    // The signed text stays, so it can be shown or saved.
    EXPECT_EQ(QString::fromUtf8(e.XML()), e.Gerador.ArquivoFormatoXML);
    // With no inscription number, the identifier is still built, filled with zeros, and the schema
    // failure does not clear it.
    EXPECT_EQ(e.Id, QStringLiteral("ID2000000000000002018053114050900001"));
}

INSTANTIATE_TEST_SUITE_P(
    R1000, FalhaSchema,
    ::testing::Values(
        CasoFalhaSchema{"curta", TVersaoReinf::v1_03_02, false,
                        "Falha na validação dos dados do evento: evtInfoContribuinte-v1_03_02\r\n"},
        CasoFalhaSchema{"completa", TVersaoReinf::v1_03_02, true,
                        "Falha na validação dos dados do evento: evtInfoContribuinte-v1_03_02\r\n\r\n"
                        "Element 'classTrib': [facet 'pattern'] The value '' is not accepted."},
        CasoFalhaSchema{"outraVersao", TVersaoReinf::v1_03_00, false,
                        "Falha na validação dos dados do evento: evtInfoContribuinte-v1_03_00\r\n"}),
    [](const testing::TestParamInfo<CasoFalhaSchema> &i) { return std::string(i.param.Nome); });

// A value outside its code table stops generation with the conversion error, so the
// export engine can tell the field to fill; the classification is the one exception.
TEST(TReinfEvento, AValueOutsideItsTableRaisesTheConversionErrorThroughGeneration)
{
    // Each case puts one enum outside its table, and the error's Tabela() must name that enum's
    // type.
    struct Caso { const char *Tabela; std::function<void(TevtInfoContri &)> Estraga; };
    const Caso casos[] = {
        {"TtpAmb", [](TevtInfoContri &e) { e.ideEvento.TpAmb = static_cast<TtpAmb>(3); }},
        {"TprocEmi", [](TevtInfoContri &e) { e.ideEvento.ProcEmi = static_cast<TprocEmi>(-1); }},
        {"TtpInsc", [](TevtInfoContri &e) { e.ideContri.TpInsc = static_cast<TtpInsc>(3); }},
        {"TindSitPJ", [](TevtInfoContri &e) { e.infoContribuinte.infoCadastro().indSitPJ = static_cast<TindSitPJ>(5); }},
        {"TindEscrituracao",
         [](TevtInfoContri &e) { e.infoContribuinte.infoCadastro().indEscrituracao = static_cast<TindEscrituracao>(2); }},
    };
    for (const Caso &c : casos) {
        TComponenteArvore comp;
        TevtInfoContri e(comp);
        c.Estraga(e);
        try {
            static_cast<void>(e.GerarXML());
            ADD_FAILURE() << c.Tabela << ": no error";
        } catch (const EConversaoReinf &erro) {
            EXPECT_EQ(erro.Tabela(), QLatin1String(c.Tabela));
        }
        // After a conversion error, no XML is kept and no schema check runs.
        EXPECT_TRUE(e.XML().isEmpty()) << c.Tabela;
        EXPECT_TRUE(comp.SchemasValidados.isEmpty()) << c.Tabela;
    }

    TComponenteArvore comp;
    TevtInfoContri e(comp);
    // ClassTrib outside its table does not throw. It is written as an empty tag with a "no value"
    // warning, and generation goes on.
    e.infoContribuinte.infoCadastro().ClassTrib = static_cast<TpClassTrib>(20);
    ASSERT_TRUE(e.GerarXML());
    EXPECT_TRUE(e.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<infoCadastro><classTrib/><indEscrituracao>")));
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.join(u'\n').contains(QStringLiteral("/classTrib() - Nenhum valor informado.")));
}

struct CasoTextoHostil
{
    const char *Nome;
    QString Valor;
    QString Lido;  // what a parser reads back
};

void PrintTo(const CasoTextoHostil &c, std::ostream *os) { *os << c.Nome; }

class TextoHostil : public ::testing::TestWithParam<CasoTextoHostil>
{
};

// Whatever a field holds, the document stays well-formed and the field reads back as the
// writer's plain-ASCII version of the text.
TEST_P(TextoHostil, NeverBreaksTheDocument)
{
    const CasoTextoHostil &c = GetParam();
    TComponenteArvore comp;
    TevtInfoContri e(comp);
    // The same text goes into three fields that are read back, and into the email, which is not.
    TInfoCadastro &cad = e.infoContribuinte.infoCadastro();
    cad.Contato.NmCtt = c.Valor;
    cad.Contato.Email = c.Valor;
    // One software house is added so that its nmRazao is written.
    TSoftwareHouseCollectionItem &sh = cad.SoftwareHouse.Add();
    sh.NmRazao = c.Valor;
    e.ideEvento.VerProc = c.Valor;
    ASSERT_TRUE(e.GerarXML());

    // A real XML parser reads the result, and any loss of well-formedness shows up in hasError().
    QXmlStreamReader leitor(e.Gerador.ArquivoFormatoXML);
    QStringList lidos;
    while (!leitor.atEnd()) {
        leitor.readNext();
        // Reads only the three fields that were given the hostile text.
        if (leitor.isStartElement()
            && (leitor.name() == u"nmCtt" || leitor.name() == u"nmRazao" || leitor.name() == u"verProc"))
            lidos << leitor.readElementText();
    }
    ASSERT_FALSE(leitor.hasError()) << leitor.errorString().toStdString() << "\n"
                                    << e.Gerador.ArquivoFormatoXML.toStdString();
    EXPECT_EQ(lidos, (QStringList{c.Lido, c.Lido, c.Lido}));
    // Every character of the document must be printable ASCII, from space to tilde.
    for (QChar ch : e.Gerador.ArquivoFormatoXML)
        ASSERT_TRUE(ch.unicode() >= 32 && ch.unicode() < 127) << "not plain ASCII: " << int(ch.unicode());
}

// Markup, quotes and references come back exactly as typed, so they were escaped and not
// interpreted. Control characters and NUL become spaces, and each kind of line break becomes ';'.
// Characters outside ASCII lose their accents or become '?', lone surrogates included.
INSTANTIATE_TEST_SUITE_P(
    Campos, TextoHostil,
    ::testing::Values(
        CasoTextoHostil{"marcacao", QStringLiteral("</nmCtt><x a=\"1\">&amp;</x>"),
                        QStringLiteral("</nmCtt><x a=\"1\">&amp;</x>")},
        CasoTextoHostil{"fimDeCdataEAspas", QStringLiteral("]]> \"x\" 'y'"), QStringLiteral("]]> \"x\" 'y'")},
        CasoTextoHostil{"referencias", QStringLiteral("&#0; &#x1; &lt; &xxe;"), QStringLiteral("&#0; &#x1; &lt; &xxe;")},
        CasoTextoHostil{"controles", QStringLiteral("a\x01" "b\x1f" "c\x7f" "d\be\tf"), QStringLiteral("a b c d e f")},
        CasoTextoHostil{"nulo", QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), QStringLiteral("a b")},
        CasoTextoHostil{"quebrasDeLinha", QStringLiteral("linha1\r\nlinha2\rlinha3\nfim"),
                        QStringLiteral("linha1;linha2;linha3;fim")},
        CasoTextoHostil{"foraDoAscii", QStringLiteral("Ação\u00A0S/A \u20AC \u4E2D \U0001F600 \uFFFE"),
                        QStringLiteral("Acao S/A ? ? ?")},
        CasoTextoHostil{"surrogataSolta", QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00),
                        QStringLiteral("?x?")}),
    [](const testing::TestParamInfo<CasoTextoHostil> &i) { return std::string(i.param.Nome); });

TEST(TReinfEvento, AnIdentifierGivenByTheCallerCannotBreakTheDocument)
{
    TComponenteArvore comp;
    TevtExclusao e(comp);
    // A 36-character Id full of quotes, tags and an entity. Because of its length, generation
    // keeps it.
    e.Id = QStringLiteral("ID\"><x/><y a='1' b=\"&amp;\">123456789");
    ASSERT_EQ(e.Id.size(), 36);
    ASSERT_TRUE(e.GerarXML());
    QXmlStreamReader leitor(e.Gerador.ArquivoFormatoXML);
    QString id;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement() && leitor.name() == u"evtExclusao")
            id = leitor.attributes().value(QStringLiteral("id")).toString();
    }
    ASSERT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    // The parser reads the Id back unchanged, so it was escaped inside the attribute.
    EXPECT_EQ(id, e.Id);
}

} // namespace
