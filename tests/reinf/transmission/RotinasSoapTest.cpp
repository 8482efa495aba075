/*
 * Tests the two text routines used on SOAP answers with table-driven gtest cases.
 * ExtrairConteudoTag returns what lies between a tag's opening and the first closing of that name.
 * DecodificarTextoXml turns answer bytes into text and replaces XML and accented entity names.
 * Each table feeds a parameterised fixture whose instances are named after the case. A last test
 * checks the one-pass decoding against a plain name-by-name replacement over thousands of
 * pseudo-random texts.
 */
#include "reinf/transmission/RotinasSoap.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>

namespace {

// The tag is given bare, without brackets or prefix; an empty esperado means nothing is extracted.
struct CasoExtrair
{
    const char *nome;
    const char *texto;
    const char *tag;
    const char *esperado;
};

// The cases show matching that ignores case, attributes skipped up to '>', an ns2 prefix accepted
// and an ns3 one refused.
const CasoExtrair CasosExtrair[] = {
    {"simples", "<a><ReceberLoteEventosResult><Reinf>x</Reinf></ReceberLoteEventosResult></a>",
     "ReceberLoteEventosResult", "<Reinf>x</Reinf>"},
    {"maiusculas_e_atributos", "<RECEBERLOTEEVENTOSRESULT xmlns=\"u\">conteudo</receberloteeventosresult>",
     "ReceberLoteEventosResult", "conteudo"},
    {"prefixo_ns2", "<ns2:ConsultaInformacoesConsolidadasResult>r</ns2:ConsultaInformacoesConsolidadasResult>",
     "ConsultaInformacoesConsolidadasResult", "r"},
    {"prefixo_desconhecido", "<ns3:ReceberLoteEventosResult>r</ns3:ReceberLoteEventosResult>",
     "ReceberLoteEventosResult", ""},
    {"sem_fechamento", "<ReceberLoteEventosResult>r", "ReceberLoteEventosResult", ""},
    {"vazio", "<ReceberLoteEventosResult></ReceberLoteEventosResult>", "ReceberLoteEventosResult", ""},
    {"primeiro_fechamento_vence", "<t>a</t><t>b</t>", "t", "a"},
    // The first "<tag" also matches a longer name; the closing is the first "/tag".
    {"prefixo_do_nome", "<tagx>a</tagx>", "tag", "a"},
    {"consultar_com_namespaces",
     "<consultar xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  xmlns:v1=\"http://sped.fazenda.gov.br/\">"
     "<v1:a>1</v1:a></consultar>",
     "consultar", "<v1:a>1</v1:a>"},
    {"acentos_mantidos", "<r>ação ß</r>", "r", "ação ß"},
};

class ExtrairConteudo : public ::testing::TestWithParam<CasoExtrair> {};

// Each case runs on both the QString and the QByteArray overloads, so the two must agree; only the
// text is read as UTF-8, the tag as Latin-1.
TEST_P(ExtrairConteudo, TextoEBytesDaoOMesmo)
{
    const CasoExtrair &c = GetParam();
    EXPECT_EQ(ExtrairConteudoTag(QString::fromUtf8(c.texto), QString::fromLatin1(c.tag)), QString::fromUtf8(c.esperado));
    EXPECT_EQ(ExtrairConteudoTag(QByteArray(c.texto), QString::fromLatin1(c.tag)), QByteArray(c.esperado));
}

// The fourth argument names each instance after nome, so a failure reads as .../prefixo_ns2
// instead of an index; gtest needs these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ExtrairConteudo, ::testing::ValuesIn(CasosExtrair),
                         [](const auto &info) { return std::string(info.param.nome); });

// entrada is raw bytes because choosing between UTF-8 and Latin-1 is part of the decoding.
struct CasoDecodificar
{
    const char *nome;
    QByteArray entrada;
    const char *esperado;  // UTF-8
};

// Bytes that are not valid UTF-8 are expected to be read as Latin-1; names outside the list, hex
// numeric forms included, pass through unchanged.
const CasoDecodificar CasosDecodificar[] = {
    {"xml_basico", "&lt;a b=&quot;1&quot;&gt;x &#39;y&apos;&lt;/a&gt;", "<a b=\"1\">x 'y'</a>"},
    // "&amp;" goes first, so "&amp;lt;" ends up as "<".
    {"amp_primeiro", "&amp;lt;", "<"},
    {"acentos", "&Aacute;&aacute;&acirc;&Acirc;&atilde;&Atilde;&agrave;&Agrave;&eacute;&Eacute;&ecirc;&Ecirc;"
                "&iacute;&Iacute;&oacute;&Oacute;&otilde;&Otilde;&ocirc;&Ocirc;&uacute;&Uacute;&uuml;&Uuml;"
                "&ccedil;&Ccedil;",
     "ÁáâÂãÃàÀéÉêÊíÍóÓõÕôÔúÚüÜçÇ"},
    {"utf8", "a\xc3\xa7\xc3\xa3o", "ação"},
    {"latin1_invalido_em_utf8", "a\xe7\xe3o", "ação"},
    {"entidade_desconhecida_fica", "&nbsp;&#x41;", "&nbsp;&#x41;"},
    {"vazio", "", ""},
};

class DecodificarTexto : public ::testing::TestWithParam<CasoDecodificar> {};

TEST_P(DecodificarTexto, SubstituiNaOrdem)
{
    EXPECT_EQ(DecodificarTextoXml(GetParam().entrada), QString::fromUtf8(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, DecodificarTexto, ::testing::ValuesIn(CasosDecodificar),
                         [](const auto &info) { return std::string(info.param.nome); });


// Reads each literal as UTF-8, so the accented replacements come out as the characters they show.
QStringList fLista(std::initializer_list<const char *> textos)
{
    QStringList lista;
    for (const char *t : textos)
        lista << QString::fromUtf8(t);
    return lista;
}

// The decoding is one pass; its result must stay that of replacing each name over the
// whole text one after the other, "&amp;" first, which is how these answers have always
// been read. Texts made of the pieces where the two could differ.
TEST(DecodificarTextoSequencia, IgualASubstituirNomePorNome)
{
    // Names and replacements pair up by index, so both lists must keep the same length and order;
    // '&#39;' and '&apos;' both give an apostrophe.
    const QStringList nomes = fLista({"&amp;",    "&lt;",     "&gt;",     "&quot;",   "&#39;",    "&aacute;", "&Aacute;",
                                      "&acirc;",  "&Acirc;",  "&atilde;", "&Atilde;", "&agrave;", "&Agrave;", "&eacute;",
                                      "&Eacute;", "&ecirc;",  "&Ecirc;",  "&iacute;", "&Iacute;", "&oacute;", "&Oacute;",
                                      "&otilde;", "&Otilde;", "&ocirc;",  "&Ocirc;",  "&uacute;", "&Uacute;", "&uuml;",
                                      "&Uuml;",   "&ccedil;", "&Ccedil;", "&apos;"});
    const QStringList trocas = fLista({"&", "<", ">", "\"", "'", "á", "Á", "â", "Â", "ã", "Ã", "à", "À", "é", "É", "ê",
                                       "Ê", "í", "Í", "ó", "Ó", "õ", "Õ", "ô", "Ô", "ú", "Ú", "ü", "Ü", "ç", "Ç", "'"});
    // Each name is replaced over the whole string before the next one, so earlier replacements can
    // form later names: '&amp;lt;' becomes '&lt;' and then '<'.
    const auto fReferencia = [&](QString r) {
        for (qsizetype k = 0; k < nomes.size(); ++k)
            r.replace(nomes.at(k), trocas.at(k));
        return r;
    };
    // Half names, a doubled '&amp;amp;' and '&apos' without ';' let random joins build names
    // across piece boundaries, where a single scan and repeated replacement could differ.
    const QStringList pedacos = fLista({"&", "amp;", "&amp;", "lt;", "&lt;", "gt;", "ccedil;", "&#39;", "#39;", "apos;",
                                        "&apos", ";", "x", "ã", "&amp;amp;", "&nbsp;", "aacute", "Uuml;"});
    // A fixed seed gives every run the same 5000 texts, so a failure repeats.
    quint32 semente = 12345;
    const auto fProximo = [&semente](qsizetype n) {
        // A linear congruential step that wraps modulo 2^32 in quint32; bits 16 and up are taken
        // before the modulo, and n must be positive.
        semente = semente * 1103515245u + 12345u;
        return qsizetype((semente >> 16) % quint32(n));
    };
    for (int caso = 0; caso < 5000; ++caso) {
        QString texto;
        // Each text has 0 to 11 pieces; zero pieces test the empty input.
        for (qsizetype p = fProximo(12); p > 0; --p)
            texto += pedacos.at(fProximo(pedacos.size()));
        // The ASSERT stops at the first mismatch and prints the text that caused it.
        ASSERT_EQ(DecodificarTextoXml(texto.toUtf8()), fReferencia(texto)) << qPrintable(texto);
    }
}

} // namespace
