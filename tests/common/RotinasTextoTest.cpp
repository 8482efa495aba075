/*
 * Tests the text routines with two tables of deferred calls. Each row holds a std::function that
 * runs the routine, plus the expected QString or bool. This lets overloads such as fStrZero for
 * text, int, qlonglong, double and QVariant share one table. The helper s builds a QString from
 * UTF-8 for the rows.
 */
#include "support/QStringGTest.h"
#include "common/RotinasTexto.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct CasoTexto
{
    const char *nome;
    // Deferred, so the routine runs inside the test that reports on it rather than while the table
    // is built.
    std::function<QString()> rotina;
    QString esperado;
};

class RotinasTexto : public testing::TestWithParam<CasoTexto> {};

TEST_P(RotinasTexto, DaOResultadoDaTabela)
{
    EXPECT_EQ(GetParam().rotina(), GetParam().esperado);
}

const QString s(const char *t) { return QString::fromUtf8(t); }

// fStrZero keeps numerals and pads with zeros on the left. A longer value keeps its leftmost
// digits, so 123456 in width 4 gives 1234. A double is rounded first (12.5 gives 0013), and an
// unsupported QVariant gives empty. fPegarItem counts items from 1, keeps surrounding spaces and
// matches the separator in any case; index 0, past the end or an empty item gives empty. fMascara
// fills # positions. E completes a short value with zeros on the right, D with zeros on the left.
// fRemoverQuebras turns only CR LF pairs into a space.
INSTANTIATE_TEST_SUITE_P(
    Casos, RotinasTexto,
    testing::Values(
        CasoTexto{"StrZeroTextoComLetras", [] { return fStrZero(s("A-12"), 3); }, s("012")},
        CasoTexto{"StrZeroTextoVazio", [] { return fStrZero(QString(), 4); }, s("0000")},
        CasoTexto{"StrZeroNumeroLongoCortado", [] { return fStrZero(123456, 4); }, s("1234")},
        CasoTexto{"StrZeroInteiro", [] { return fStrZero(7, 4); }, s("0007")},
        CasoTexto{"StrZeroInteiroLongo", [] { return fStrZero(qlonglong(12345), 4); }, s("1234")},
        CasoTexto{"StrZeroTextoComZerosAEsquerda", [] { return fStrZero(s("0012345"), 4); }, s("1234")},
        CasoTexto{"StrZeroRealArredonda", [] { return fStrZero(12.5, 4); }, s("0013")},
        CasoTexto{"StrZeroTipoDesconhecido", [] { return fStrZero(QVariant(true), 4); }, QString()},
        CasoTexto{"SomenteNumerosComLargura", [] { return fSomenteNumeros(s("12"), 4); }, s("0012")},
        CasoTexto{"SomenteNumerosCortaNaLargura", [] { return fSomenteNumeros(s("123456"), 4); }, s("1234")},
        CasoTexto{"SomenteNumerosSemLargura", [] { return fSomenteNumeros(s("12.345.678/0001-95")); },
                  s("12345678000195")},
        CasoTexto{"PegarItemPrimeiro", [] { return fPegarItem(s("2.1 - Somente"), s("-"), 1); }, s("2.1 ")},
        CasoTexto{"PegarItemAlemDoFim", [] { return fPegarItem(s("2.1 - Somente"), s("-"), 3); }, QString()},
        CasoTexto{"PegarItemZero", [] { return fPegarItem(s("a-b"), s("-"), 0); }, QString()},
        CasoTexto{"PegarItemSemDiferencaDeCaixa", [] { return fPegarItem(s("umXdoisxtres"), s("x"), 3); },
                  s("tres")},
        CasoTexto{"PegarItemVazioNoMeio", [] { return fPegarItem(s("a;;b"), s(";"), 2); }, QString()},
        CasoTexto{"PegarItemGuardaRetornoDeCarro", [] { return fPegarItem(s("a\rb;c"), s(";"), 1); },
                  s("a\rb")},
        CasoTexto{"PegarItemIdDoEvento",
                  [] { return fPegarItem(s("<evento id=\"ID1\"><Reinf/></evento>"), s("\""), 2); }, s("ID1")},
        CasoTexto{"MascaraCnpj", [] { return fMascara(s("##.###.###/####-##"), s("12345678000195"), s("E")); },
                  s("12.345.678/0001-95")},
        CasoTexto{"MascaraCnpjAlfanumerico", [] { return fMascara(s("##.###.###/####-##"), s("12ABC34501DE35"), s("E")); },
                  s("12.ABC.345/01DE-35")},
        CasoTexto{"MascaraCnpjCurtoCompletaADireita",
                  [] { return fMascara(s("##.###.###/####-##"), s("123456780001"), s("E")); },
                  s("12.345.678/0001-00")},
        CasoTexto{"MascaraCurtoCompletaAEsquerda", [] { return fMascara(s("##.###"), s("2650"), s("D")); },
                  s("02.650")},
        CasoTexto{"MascaraValorEmBranco", [] { return fMascara(s("##.###"), s("  "), s("D")); }, QString()},
        CasoTexto{"CompletarDireita", [] { return fCompletarDireita(s("ab"), 4); }, s("ab  ")},
        CasoTexto{"CompletarDireitaCorta", [] { return fCompletarDireita(s("abcdef"), 4); }, s("abcd")},
        CasoTexto{"CompletarEsquerda", [] { return fCompletarEsquerda(s("ab"), 4); }, s("  ab")},
        CasoTexto{"CompletarEsquerdaCortaPeloInicio", [] { return fCompletarEsquerda(s("abcdef"), 4); },
                  s("abcd")},
        CasoTexto{"RemoverEspacosDuplos", [] { return fRemoverEspacosDuplos(s("a     b  c")); }, s("a b c")},
        CasoTexto{"RemoverQuebras", [] { return fRemoverQuebras(s("a\r\nb\nc")); }, s("a b\nc")},
        CasoTexto{"SubstituirTexto", [] { return fSubstituir(s("a-b-c"), s("-"), s("+")); }, s("a+b+c")},
        CasoTexto{"SubstituirCadaCaractere", [] { return fSubstituir(s("1.2/3-4"), s("./-"), s(""), true); },
                  s("1234")},
        CasoTexto{"EsquerdaDireita", []() -> QString { return fEsquerda(s("abcdef"), 2) + fDireita(s("abcdef"), 2); },
                  s("abef")},
        CasoTexto{"EspacosZeros", []() -> QString { return fEspacos(2) + fZeros(3) + fZeros(-1); }, s("  000")},
        CasoTexto{"Se", []() -> QString { return fSe(true, s("a"), s("b")) + fSe(false, s("a"), s("b")); }, s("ab")}),
    [](const testing::TestParamInfo<CasoTexto> &info) { return std::string(info.param.nome); });

struct CasoLogico
{
    const char *nome;
    std::function<bool()> rotina;
    bool esperado;
};

class RotinasTextoLogicas : public testing::TestWithParam<CasoLogico> {};

TEST_P(RotinasTextoLogicas, DaOResultadoDaTabela)
{
    EXPECT_EQ(GetParam().rotina(), GetParam().esperado);
}

// fContem's third argument decides whether blank text counts as containing the part. fCorresponde
// is true only for a non-empty match: x* matches only empty spans in abc, so it is false. An
// invalid pattern gives false.
INSTANTIATE_TEST_SUITE_P(
    Casos, RotinasTextoLogicas,
    testing::Values(
        CasoLogico{"VazioSoBrancos", [] { return fVazio(s("   ")); }, true},
        CasoLogico{"VazioComTexto", [] { return fVazio(s(" a ")); }, false},
        CasoLogico{"PreenchidoComTexto", [] { return fPreenchido(s(" a ")); }, true},
        CasoLogico{"ContemParte", [] { return fContem(s("bc"), s("abcd")); }, true},
        CasoLogico{"NaoContemParte", [] { return fContem(s("x"), s("abcd")); }, false},
        CasoLogico{"ContemBrancoConta", [] { return fContem(s("x"), s("  "), true); }, true},
        CasoLogico{"ContemBrancoNaoConta", [] { return fContem(s("x"), s("  "), false); }, false},
        CasoLogico{"CorrespondeAchaTrecho", [] { return fCorresponde(s("Erro 1234 no campo"), s("\\d{4}")); }, true},
        CasoLogico{"CorrespondeSemTrecho", [] { return fCorresponde(s("Erro no campo"), s("\\d{4}")); }, false},
        CasoLogico{"CorrespondeSoTrechoVazio", [] { return fCorresponde(s("abc"), s("x*")); }, false},
        CasoLogico{"CorrespondePadraoInvalido", [] { return fCorresponde(s("abc"), s("(")); }, false}),
    [](const testing::TestParamInfo<CasoLogico> &info) { return std::string(info.param.nome); });

// Both point and comma are read as the decimal separator and surrounding spaces are trimmed. Empty
// or non-numeric text gives 0, and so does inf.
TEST(RotinasTextoValor, LeNumerosEZeroParaOResto)
{
    EXPECT_DOUBLE_EQ(fValor(QStringLiteral(" 15 ")), 15.0);
    EXPECT_DOUBLE_EQ(fValor(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(fValor(QStringLiteral("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(fValor(QStringLiteral("")), 0.0);
    EXPECT_DOUBLE_EQ(fValor(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(fValor(QStringLiteral("inf")), 0.0);
}

} // namespace
