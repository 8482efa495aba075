/*
 * Tests TGerador, which builds XML text in ArquivoFormatoXML one call at a time. wGrupo writes an
 * opening or closing tag from its text. wCampo formats a value by its TpcnTipoCampo, escapes and
 * filters it, and checks its length against min and max. Length problems and missing required
 * values go to ListaDeAlertas, each line carrying the chain of groups still open plus the field's
 * ID, tag and description. Opcoes changes the output: the decimal character, short empty tags,
 * validation only, and indentation.
 */
#include "reinf/documents/TGerador.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

namespace {

// One wCampo call: the type, the length limits, ocorrencias (0 means optional, so an empty value
// writes nothing; 1 means required, so an empty value writes "<campo/>" and warns), the value, and
// the expected result.
struct CasoCampo
{
    const char *nome;
    TpcnTipoCampo tipo;
    int min;
    int max;
    int ocorrencias;
    QVariant valor;
    const char *xml;  // what the field appends (UTF-8)
    QString alerta;   // end of the warning line; empty when none is expected
};

// Lets gtest print the case by its name.
void PrintTo(const CasoCampo &c, std::ostream *os) { *os << c.nome; }

// A generator with a comma as the decimal character. Without this setting, decimals use a dot, as
// opcoesDeSaida shows.
TGerador fGeradorReinf()
{
    TGerador g;
    g.Opcoes.DecimalChar = QLatin1Char(',');
    return g;
}

class CampoTest : public testing::TestWithParam<CasoCampo> {};

TEST_P(CampoTest, formataFiltraEAlerta)
{
    const CasoCampo &c = GetParam();
    TGerador g = fGeradorReinf();
    // No ID and no description are given, so only the tag and the message matter. Each case writes
    // one field into a fresh generator.
    g.wCampo(c.tipo, QString(), QStringLiteral("campo"), c.min, c.max, c.ocorrencias, c.valor);
    EXPECT_EQ(g.ArquivoFormatoXML.toStdString(), std::string(c.xml));
    if (c.alerta.isEmpty()) {
        EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join(QLatin1Char('|')).toStdString();
    } else {
        ASSERT_EQ(g.ListaDeAlertas.size(), 1);
        // Only the ending is compared, since the line starts with the group chain and the ID.
        EXPECT_TRUE(g.ListaDeAlertas.first().endsWith(c.alerta)) << g.ListaDeAlertas.first().toStdString();
    }
}

// The three message texts the table's warnings end with. For the first two, the value follows in
// brackets.
const QString Maior = QStringLiteral("Tamanho maior que o máximo permitido");
const QString Menor = QStringLiteral("Tamanho menor que o mínimo permitido");
const QString Nenhum = QStringLiteral("Nenhum valor informado.");

// Text is trimmed and runs of spaces collapse. CR LF becomes ';'. Accented letters lose their
// accent, other letters map to ASCII look-alikes, and characters with no mapping become a space or
// '?'. Integers are zero-padded to min digits, so 123 with min 7 gives 0000123, and text that is
// not a number becomes 0. The zero date counts as no value. Decimals round to two places, and
// -0.001 gives 0,00 with no sign. A one-character value under the minimum raises no warning. For
// decimals, the [12345] in the warning shows that the integer digits are what get measured.
INSTANTIATE_TEST_SUITE_P(
    Gerador, CampoTest,
    testing::Values(
        CasoCampo{"strObrigatorioVazio", TpcnTipoCampo::tcStr, 1, 20, 1, QString(), "<campo/>", Nenhum},
        CasoCampo{"strAparado", TpcnTipoCampo::tcStr, 1, 20, 1, QStringLiteral("  abc "), "<campo>abc</campo>", {}},
        CasoCampo{"strOpcionalVazio", TpcnTipoCampo::tcStr, 1, 20, 0, QStringLiteral("   "), "", {}},
        CasoCampo{"strAcentosEscapeQuebras", TpcnTipoCampo::tcStr, 1, 60, 1,
                  QStringLiteral("Ação  &  Cia\r\nLtda"), "<campo>Acao &amp; Cia;Ltda</campo>", {}},
        CasoCampo{"strTodosOsEscapes", TpcnTipoCampo::tcStr, 1, 60, 1, QStringLiteral("<a href=\"x\">'b'</a>"),
                  "<campo>&lt;a href=&quot;x&quot;&gt;&#39;b&#39;&lt;/a&gt;</campo>", {}},
        CasoCampo{"strFimDeTextoXML", TpcnTipoCampo::tcStr, 1, 60, 1, QStringLiteral("]]></campo><x>"),
                  "<campo>]]&gt;&lt;/campo&gt;&lt;x&gt;</campo>", {}},
        CasoCampo{"strBackspaceViraEspaco", TpcnTipoCampo::tcStr, 1, 60, 1, QStringLiteral("a\bb"),
                  "<campo>a b</campo>", {}},
        CasoCampo{"strForaDaPaginaDeCodigo", TpcnTipoCampo::tcStr, 1, 60, 1, QStringLiteral("a\u20ACb\u4E2Dc"),
                  "<campo>a b?c</campo>", {}},
        CasoCampo{"strTabEControle", TpcnTipoCampo::tcStr, 1, 60, 1, QStringLiteral("a\tb\x01" "c"),
                  "<campo>a b c</campo>", {}},
        CasoCampo{"strLetrasEspeciais", TpcnTipoCampo::tcStr, 1, 60, 1, QStringLiteral("ÆØßþ×÷ÿ"),
                  "<campo>A0Bbx/y</campo>", {}},
        CasoCampo{"strMaiorQueMaximo", TpcnTipoCampo::tcStr, 14, 14, 1, QStringLiteral("123456789012345"),
                  "<campo>123456789012345</campo>", Maior + QStringLiteral(" [123456789012345].")},
        CasoCampo{"strMenorQueMinimo", TpcnTipoCampo::tcStr, 7, 7, 1, QStringLiteral("2018-5"),
                  "<campo>2018-5</campo>", Menor + QStringLiteral(" [2018-5].")},
        CasoCampo{"strUmCaractereNaoAlerta", TpcnTipoCampo::tcStr, 7, 7, 1, QStringLiteral("2"), "<campo>2</campo>", {}},
        CasoCampo{"intPreenchido", TpcnTipoCampo::tcInt, 7, 7, 1, 123, "<campo>0000123</campo>", {}},
        CasoCampo{"intTextoInvalidoObrigatorio", TpcnTipoCampo::tcInt, 1, 7, 1, QStringLiteral("abc"), "<campo>0</campo>", {}},
        CasoCampo{"intZeroOpcional", TpcnTipoCampo::tcInt, 1, 7, 0, 0, "", {}},
        CasoCampo{"datData", TpcnTipoCampo::tcDat, 10, 10, 1, QDate(2018, 5, 31), "<campo>2018-05-31</campo>", {}},
        CasoCampo{"datZeroObrigatoria", TpcnTipoCampo::tcDat, 10, 10, 1, QDate(1899, 12, 30), "<campo/>", Nenhum},
        CasoCampo{"datZeroOpcional", TpcnTipoCampo::tcDat, 10, 10, 0, QDate(1899, 12, 30), "", {}},
        CasoCampo{"datHor", TpcnTipoCampo::tcDatHor, 19, 19, 1, QDateTime(QDate(2018, 5, 31), QTime(14, 5, 9)),
                  "<campo>2018-05-31T14:05:09</campo>", {}},
        CasoCampo{"de2Obrigatorio", TpcnTipoCampo::tcDe2, 1, 14, 1, 0.0, "<campo>0,00</campo>", {}},
        CasoCampo{"de2Opcional", TpcnTipoCampo::tcDe2, 1, 14, 0, 0.0, "", {}},
        CasoCampo{"de2Arredondado", TpcnTipoCampo::tcDe2, 1, 14, 1, 1234.5, "<campo>1234,50</campo>", {}},
        CasoCampo{"de2Negativo", TpcnTipoCampo::tcDe2, 1, 14, 1, -2.456, "<campo>-2,46</campo>", {}},
        CasoCampo{"de2QuaseZeroNegativo", TpcnTipoCampo::tcDe2, 1, 14, 1, -0.001, "<campo>0,00</campo>", {}},
        CasoCampo{"de2MaiorQueMaximo", TpcnTipoCampo::tcDe2, 1, 4, 1, 12345.0, "<campo>12345,00</campo>",
                  Maior + QStringLiteral(" [12345].")}),
    [](const testing::TestParamInfo<CasoCampo> &i) { return std::string(i.param.nome); });

// wGrupo wraps its text in angle brackets as given, so a declaration, attributes and a closing tag
// all pass through unchanged.
TEST(Gerador, grupoDeclaracaoEAtributos)
{
    TGerador g;
    g.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"));
    g.wGrupo(QStringLiteral("evtInfoContri id=\"ID1\""));
    g.wGrupo(QStringLiteral("/evtInfoContri"));
    EXPECT_EQ(g.ArquivoFormatoXML,
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><evtInfoContri id=\"ID1\"></evtInfoContri>"));
}

// The warning names only groups still open. b was closed before the field, so the chain is <a><c>.
TEST(Gerador, alertaTrazCadeiaDeGruposEDescricao)
{
    TGerador g;
    g.wGrupo(QStringLiteral("a"));
    g.wGrupo(QStringLiteral("b"));
    g.wGrupo(QStringLiteral("/b"));
    g.wGrupo(QStringLiteral("c"));
    // The ID and the description are trimmed before they go into the warning. "123" is shorter
    // than the minimum of 8.
    g.wCampo(TpcnTipoCampo::tcStr, QStringLiteral(" X1 "), QStringLiteral("nrInsc"), 8, 8, 1, QStringLiteral("123"),
             QStringLiteral("  Inscrição "));
    // This wAlerta call, whose last argument is blank, adds no line, so only the wCampo warning
    // remains.
    g.wAlerta(QString(), QStringLiteral("softHouse"), QString(), QStringLiteral("   "));
    ASSERT_EQ(g.ListaDeAlertas.size(), 1);
    EXPECT_EQ(g.ListaDeAlertas.first(),
              QStringLiteral("TAG:<a><c> ID:X1/nrInsc(Inscrição) - Tamanho menor que o mínimo permitido [123]."));
}

TEST(Gerador, alertaNaoReinterpretaMarcasNoValor)
{
    TGerador g;
    // A value that looks like a placeholder mark is quoted as is in the warning and not replaced
    // by the description.
    g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("x"), 1, 2, 1, QStringLiteral("%DESCRICAO%"),
             QStringLiteral("d"));
    ASSERT_EQ(g.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(g.ListaDeAlertas.first().endsWith(QStringLiteral("[%DESCRICAO%].")));
}

TEST(Gerador, opcoesDeSaida)
{
    TGerador g;
    // With TagVaziaNoFormatoResumido off, an empty required field is written as an opening and a
    // closing tag instead of "<v/>".
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("v"), 1, 5, 1, QString());
    // The trailing arguments add attribute text inside the opening tag.
    g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("a"), 1, 5, 1, QStringLiteral("x"), QString(), true,
             QStringLiteral("n=\"1\""));
    // The default decimal character is a dot.
    g.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("d"), 1, 5, 1, 1.5);
    EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<v></v><a n=\"1\">x</a><d>1.50</d>"));

    TGerador s;
    // SomenteValidar writes no text but still records the warning.
    s.Opcoes.SomenteValidar = true;
    s.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("v"), 1, 5, 1, QString());
    EXPECT_TRUE(s.ArquivoFormatoXML.isEmpty());
    EXPECT_EQ(s.ListaDeAlertas.size(), 1);
}

TEST(Gerador, identacaoSomenteQuandoPedida)
{
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.wGrupo(QStringLiteral("a"));
    g.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("b"), 1, 5, 1, QStringLiteral("x"));
    g.wGrupo(QStringLiteral("/a"));
    // With IdentarXML on, every line ends in CR LF and the nested field is indented by three
    // spaces.
    EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<a>\r\n   <b>x</b>\r\n</a>\r\n"));
}

} // namespace
