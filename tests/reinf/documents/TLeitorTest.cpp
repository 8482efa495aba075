/*
 * Tests TLeitor, which finds groups and fields in an XML text by searching the text rather than
 * parsing its nesting. CarregarArquivo loads the text. rExtrai(level, tag, closing tag, item)
 * finds a group inside the group found at the level above and keeps it in Grupo, from which rCampo
 * and rAtributo read a converted value or an attribute. Items are numbered from 1 within their
 * parent, and a miss clears Grupo. Content that cannot be converted raises ELeitorRetorno.
 */
#include "reinf/documents/ELeitorRetorno.h"
#include "reinf/documents/TLeitor.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Returns a reader with the text loaded, ready for level-1 searches.
TLeitor fLeitor(const QString &texto)
{
    TLeitor l;
    l.CarregarArquivo(texto);
    return l;
}

// Reads one field from a group placed directly in Grupo, with no text loaded. The optional stop
// tag limits how far the search goes.
QVariant fCampo(const QString &grupo, TpcnTipoCampo tipo, const QString &tag,
                const QString &parada = QString())
{
    TLeitor l;
    l.Grupo = grupo;
    return l.rCampo(tipo, tag, parada);
}

} // namespace

TEST(TLeitor, GroupsAreFoundByTextPositionNotByNesting)
{
    TLeitor l = fLeitor(QStringLiteral("<a><b>1<b>2</b>3</b></a>"));
    // Level 1 searches the whole loaded text.
    EXPECT_EQ(l.rExtrai(1, QStringLiteral("a")), QStringLiteral("<a><b>1<b>2</b>3</b></a>"));
    // A group holding a child of its own name ends at the child's closing tag.
    EXPECT_EQ(l.rExtrai(2, QStringLiteral("b")), QStringLiteral("<b>1<b>2</b>"));
    // The group just found is also kept in Grupo, where rCampo and rAtributo read it.
    EXPECT_EQ(l.Grupo, QStringLiteral("<b>1<b>2</b>"));
}

TEST(TLeitor, ItemsAreCountedInDocumentOrderWithinTheParent)
{
    // The <x> and the last <i> lie outside <p>, so only the three items inside it count.
    TLeitor l = fLeitor(QStringLiteral("<r><x>out</x><p><i>1</i><i n=\"2\">2</i><i>3</i></p><i>9</i></r>"));
    // Level 1 selects <p>, and the level-2 searches below look only inside it.
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("p")).isEmpty());
    QStringList lidos;
    // Items are numbered from 1, and the loop stops at the first empty result. An opening tag with
    // an attribute still matches the tag name.
    for (int item = 1; !l.rExtrai(2, QStringLiteral("i"), QString(), item).isEmpty(); ++item)
        lidos << l.Grupo;
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("<i>1</i>"), QStringLiteral("<i n=\"2\">2</i>"),
                                  QStringLiteral("<i>3</i>")}));
    // Asking again out of order gives the same items.
    EXPECT_EQ(l.rExtrai(2, QStringLiteral("i"), QString(), 2), QStringLiteral("<i n=\"2\">2</i>"));
    EXPECT_EQ(l.rExtrai(2, QStringLiteral("i"), QString(), 1), QStringLiteral("<i>1</i>"));
    // Past the last item the result is empty and Grupo is cleared.
    EXPECT_TRUE(l.rExtrai(2, QStringLiteral("i"), QString(), 4).isEmpty());
    EXPECT_TRUE(l.Grupo.isEmpty());
}

TEST(TLeitor, ADifferentClosingTagAndAMissingGroup)
{
    TLeitor l = fLeitor(QStringLiteral("<doc><ini>a</fim> tail</doc>"));
    // With a closing tag given, the group ends at that tag instead of at "</ini>".
    EXPECT_EQ(l.rExtrai(1, QStringLiteral("ini"), QStringLiteral("fim")), QStringLiteral("<ini>a</fim>"));
    // A tag absent from the text gives an empty result.
    EXPECT_TRUE(l.rExtrai(1, QStringLiteral("nada")).isEmpty());
    // Levels outside the reader's range find nothing and do not crash.
    EXPECT_TRUE(l.rExtrai(0, QStringLiteral("doc")).isEmpty());
    EXPECT_TRUE(l.rExtrai(TLeitor::NiveisLeitor, QStringLiteral("doc")).isEmpty());
    // A tag that is simply absent does not mark the group as incomplete.
    EXPECT_FALSE(l.GrupoIncompleto());
}

TEST(TLeitor, AGroupWithoutItsClosingTagIsIncomplete)
{
    // "<b>" opens but never closes.
    TLeitor l = fLeitor(QStringLiteral("<doc><a>1</a><b>2"));
    EXPECT_FALSE(l.rExtrai(1, QStringLiteral("a")).isEmpty());
    EXPECT_FALSE(l.GrupoIncompleto());
    EXPECT_TRUE(l.rExtrai(1, QStringLiteral("b")).isEmpty());
    // GrupoIncompleto is true when the last search found the opening tag but no end. It stays
    // false when the tag is absent or complete.
    EXPECT_TRUE(l.GrupoIncompleto());
}

TEST(TLeitor, ChangingTheTextStartsOver)
{
    TLeitor l = fLeitor(QStringLiteral("<i>1</i><i>2</i>"));
    EXPECT_EQ(l.rExtrai(1, QStringLiteral("i"), QString(), 2), QStringLiteral("<i>2</i>"));
    // Loading a new text discards earlier positions, so item 3 is counted from the start of the
    // new text.
    l.CarregarArquivo(QStringLiteral("<i>A</i><i>B</i><i>C</i>"));
    EXPECT_EQ(l.rExtrai(1, QStringLiteral("i"), QString(), 3), QStringLiteral("<i>C</i>"));
}

// One field read: the group text, the type, the tag, an optional stop tag, and the value expected.
struct CasoCampo
{
    const char *Grupo;
    TpcnTipoCampo Tipo;
    const char *Tag;
    const char *Parada;
    QVariant Esperado;
};

class TLeitorCampo : public ::testing::TestWithParam<CasoCampo>
{
};

TEST_P(TLeitorCampo, ReadsAndConverts)
{
    const CasoCampo &c = GetParam();
    const QVariant lido = fCampo(QString::fromUtf8(c.Grupo), c.Tipo, QString::fromUtf8(c.Tag),
                                 QString::fromUtf8(c.Parada));
    // Decimals are compared with a tolerance, since parsing need not give exactly the double
    // literal.
    if (c.Esperado.typeId() == QMetaType::Double) {
        EXPECT_DOUBLE_EQ(lido.toDouble(), c.Esperado.toDouble()) << c.Grupo;
    } else {
        EXPECT_EQ(lido, c.Esperado) << c.Grupo;
    }
}

// The tag matches regardless of case, but a tag with attributes does not match. Entities and hex
// references are decoded, a broken or unknown reference stays as text, and "&amp;lt;" decodes only
// once. An integer loses its minus sign, and a dot is removed, so 1.234 gives 1234. A decimal
// takes a comma or a dot, but both together give 0. Fractional seconds and offsets are dropped,
// and a date alone gives midnight. An empty or missing field gives 0 or a null QDateTime.
INSTANTIATE_TEST_SUITE_P(
    Tabela, TLeitorCampo,
    ::testing::Values(
        CasoCampo{"<g><nome>  abc  </nome></g>", TpcnTipoCampo::tcStr, "nome", "", QString(QStringLiteral("abc"))},
        CasoCampo{"<g><NOME>x</NOME></g>", TpcnTipoCampo::tcStr, "nome", "", QString(QStringLiteral("x"))},
        CasoCampo{"<g><nome a=\"1\">x</nome></g>", TpcnTipoCampo::tcStr, "nome", "", QString()},
        CasoCampo{"<g><outro>x</outro></g>", TpcnTipoCampo::tcStr, "nome", "", QString()},
        CasoCampo{"<g><t>A &amp; B &lt;c&gt; &quot;d&quot; &#39;e&#39;</t></g>", TpcnTipoCampo::tcStr, "t", "",
                  QString(QStringLiteral("A & B <c> \"d\" 'e'"))},
        CasoCampo{"<g><t>Per&#xED;odo n&#xE3;o</t></g>", TpcnTipoCampo::tcStr, "t", "",
                  QString(QStringLiteral("Período não"))},
        CasoCampo{"<g><t>&amp;lt; &#xZZ; &#x0; &nbsp;</t></g>", TpcnTipoCampo::tcStr, "t", "",
                  QString(QStringLiteral("&lt; &#xZZ; &#x0; &nbsp;"))},
        // The stop tag: a field after it belongs to a later group.
        CasoCampo{"<g><a><v>1</v></a><b><v>2</v></b></g>", TpcnTipoCampo::tcStr, "v", "b", QString(QStringLiteral("1"))},
        CasoCampo{"<g><b><v>2</v></b></g>", TpcnTipoCampo::tcStr, "v", "b", QString()},
        CasoCampo{"<g><cdStatus> -201 </cdStatus></g>", TpcnTipoCampo::tcInt, "cdStatus", "", QVariant(201)},
        CasoCampo{"<g><n></n></g>", TpcnTipoCampo::tcInt, "n", "", QVariant(0)},
        CasoCampo{"<g><n>abc</n></g>", TpcnTipoCampo::tcInt, "n", "", QVariant(0)},
        CasoCampo{"<g><n>1.234</n></g>", TpcnTipoCampo::tcInt, "n", "", QVariant(1234)},
        CasoCampo{"<g><v>1234,56</v></g>", TpcnTipoCampo::tcDe2, "v", "", QVariant(1234.56)},
        CasoCampo{"<g><v>1234.56</v></g>", TpcnTipoCampo::tcDe2, "v", "", QVariant(1234.56)},
        CasoCampo{"<g><v>-0,5</v></g>", TpcnTipoCampo::tcDe2, "v", "", QVariant(-0.5)},
        CasoCampo{"<g><v>1.234,56</v></g>", TpcnTipoCampo::tcDe2, "v", "", QVariant(0.0)},
        CasoCampo{"<g><v>abc</v></g>", TpcnTipoCampo::tcDe2, "v", "", QVariant(0.0)},
        CasoCampo{"<g><v>nan</v></g>", TpcnTipoCampo::tcDe2, "v", "", QVariant(0.0)},
        CasoCampo{"<g></g>", TpcnTipoCampo::tcDe2, "v", "", QVariant(0.0)},
        CasoCampo{"<g><d>2018-06-10T10:20:30</d></g>", TpcnTipoCampo::tcDatHor, "d", "",
                  QVariant(QDateTime(QDate(2018, 6, 10), QTime(10, 20, 30)))},
        CasoCampo{"<g><d>2018-06-10T10:20:30.123-03:00</d></g>", TpcnTipoCampo::tcDatHor, "d", "",
                  QVariant(QDateTime(QDate(2018, 6, 10), QTime(10, 20, 30)))},
        CasoCampo{"<g><d>2018-05-10</d></g>", TpcnTipoCampo::tcDatHor, "d", "",
                  QVariant(QDateTime(QDate(2018, 5, 10), QTime(0, 0)))},
        CasoCampo{"<g><d></d></g>", TpcnTipoCampo::tcDatHor, "d", "", QVariant(QDateTime())}));

// An impossible month or hour, another date layout, a short day, or letters in the time each raise
// ELeitorRetorno rather than giving a null value.
TEST(TLeitor, ContentThatCannotBeConvertedRaisesTheReadersOwnError)
{
    for (const char *grupo : {"<g><d>2018-13-10T10:20:30</d></g>", "<g><d>10/06/2018</d></g>",
                              "<g><d>2018-06-10T25:00:00</d></g>", "<g><d>2018-06-1</d></g>",
                              "<g><d>2018-06-10Tab:cd:ef</d></g>"})
        EXPECT_THROW(fCampo(QString::fromUtf8(grupo), TpcnTipoCampo::tcDatHor, QStringLiteral("d")),
                     ELeitorRetorno) << grupo;
    // An integer too large for the field raises the same error.
    EXPECT_THROW(fCampo(QStringLiteral("<g><n>99999999999</n></g>"), TpcnTipoCampo::tcInt, QStringLiteral("n")),
                 ELeitorRetorno);
}

TEST(TLeitor, Attributes)
{
    TLeitor l;
    // Attribute values may use single or double quotes, and entities in them are decoded.
    l.Grupo = QStringLiteral("<lote id=\"L1\"><evento x='a' id='ID &amp; 2'>t</evento></lote>");
    // The attribute name may be given with or without "=".
    EXPECT_EQ(l.rAtributo(QStringLiteral("id=")).toString(), QStringLiteral("L1"));
    // With a tag given, the first occurrence after it is taken.
    EXPECT_EQ(l.rAtributo(QStringLiteral("id"), QStringLiteral("evento")).toString(), QStringLiteral("ID & 2"));
    // With the tag not found, the search covers the whole group and finds the x of <evento>.
    EXPECT_EQ(l.rAtributo(QStringLiteral("x"), QStringLiteral("nada")).toString(), QStringLiteral("a"));
    // A missing attribute gives an empty value.
    EXPECT_EQ(l.rAtributo(QStringLiteral("versao")).toString(), QString());
    l.Grupo = QStringLiteral("<a id=\"sem fim>");
    // A value whose quote never closes gives an empty value.
    EXPECT_EQ(l.rAtributo(QStringLiteral("id")).toString(), QString());
}
