/*
 * Table-driven checks of the CNPJ and CPF routines. fCNPJValido and fCPFValido answer only true or
 * false, fErroCNPJ returns the reason as text (empty when valid), and fCaracteresInscricao and
 * fInscricaoAlfanumerica normalise and classify an inscription. Each parameterized suite pairs one
 * TEST_P with a Values table. nomeCaso turns each row's nome into the test name, so names must be
 * unique identifiers within a suite.
 */
#include "common/RotinasDocumento.h"

#include <gtest/gtest.h>

namespace {

struct CasoDocumento
{
    const char *nome;
    const char *texto;
    bool esperado;
};

class CNPJ : public testing::TestWithParam<CasoDocumento> {};
class CPF : public testing::TestWithParam<CasoDocumento> {};

TEST_P(CNPJ, ConfereOsDigitos) { EXPECT_EQ(fCNPJValido(QString::fromUtf8(GetParam().texto)), GetParam().esperado); }
TEST_P(CPF, ConfereOsDigitos) { EXPECT_EQ(fCPFValido(QString::fromUtf8(GetParam().texto)), GetParam().esperado); }

const auto nomeCaso = [](const testing::TestParamInfo<CasoDocumento> &info) { return std::string(info.param.nome); };

// Separators are ignored wherever they stand, so only the count and the values of the remaining
// characters matter: 13 or 15 characters are refused. The check digits must be numerals even in an
// alphanumeric CNPJ, and a letter outside A to Z such as Ç is refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, CNPJ,
    testing::Values(CasoDocumento{"ValidoComMascara", "11.222.333/0001-81", true},
                    CasoDocumento{"ValidoSoDigitos", "11222333000181", true},
                    CasoDocumento{"ValidoExemploDeMascara", "12.345.678/0001-95", true},
                    // A remainder below 2 gives the digit 0, never 10 or 11.
                    CasoDocumento{"PrimeiroDigitoZero", "11.222.338/0001-04", true},
                    CasoDocumento{"SegundoDigitoZero", "11.222.335/0001-70", true},
                    CasoDocumento{"PrimeiroDigitoZeroErrado", "11.222.338/0001-14", false},
                    CasoDocumento{"SeparadoresEmQualquerLugar", "112.223.33000-181", true},
                    CasoDocumento{"SegundoDigitoErrado", "11.222.333/0001-82", false},
                    CasoDocumento{"PrimeiroDigitoErrado", "11.222.333/0001-91", false},
                    CasoDocumento{"DigitosTrocados", "11.222.333/0001-18", false},
                    CasoDocumento{"CurtoDemais", "1122233300018", false},
                    CasoDocumento{"Vazio", "", false},
                    CasoDocumento{"ComLetra", "11.222.333/0001-8A", false},
                    // Alphanumeric: each character is worth its ASCII code - 48 ("A" = 17).
                    CasoDocumento{"AlfanumericoExemploDaReceita", "12.ABC.345/01DE-35", true},
                    CasoDocumento{"AlfanumericoSemMascara", "12ABC34501DE35", true},
                    CasoDocumento{"AlfanumericoSoLetrasNaRaiz", "ZZZZZZZZ000191", true},
                    CasoDocumento{"AlfanumericoPrimeiroDigitoZero", "00000000ABCD02", true},
                    CasoDocumento{"AlfanumericoSegundoDigitoZero", "1Q2W3E4R000106", true},
                    CasoDocumento{"AlfanumericoDigitoErrado", "12.ABC.345/01DE-36", false},
                    CasoDocumento{"AlfanumericoLetraTrocada", "12.ABD.345/01DE-35", false},
                    // Read as digits (ASCII - 48), a lowercase letter would be another value: refused.
                    CasoDocumento{"AlfanumericoMinuscula", "12.abc.345/01de-35", false},
                    CasoDocumento{"AlfanumericoTrezeCaracteres", "12ABC34501DE3", false},
                    CasoDocumento{"AlfanumericoQuinzeCaracteres", "12ABC34501DE350", false},
                    CasoDocumento{"DigitoVerificadorLetra", "12ABC34501DE3F", false},
                    CasoDocumento{"LetraForaDeAaZ", "12ABÇ34501DE35", false}),
    nomeCaso);

struct CasoErroCNPJ
{
    const char *nome;
    const char *texto;
    const char *trecho; // part of the message; empty when valid
};

class ErroCNPJ : public testing::TestWithParam<CasoErroCNPJ> {};

// fErroCNPJ gives an empty string for a valid number. Otherwise the test only needs the fragment
// to appear somewhere in the message.
TEST_P(ErroCNPJ, DizPorQue)
{
    const QString erro = fErroCNPJ(QString::fromUtf8(GetParam().texto));
    const QString trecho = QString::fromUtf8(GetParam().trecho);
    if (trecho.isEmpty())
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    else
        EXPECT_TRUE(erro.contains(trecho)) << erro.toStdString();
}

// The messages distinguish a lowercase letter, a wrong check digit, a wrong length together with
// its count, an unknown character in quotes, and blank input. Two spaces count as not given.
INSTANTIATE_TEST_SUITE_P(
    Casos, ErroCNPJ,
    testing::Values(CasoErroCNPJ{"Numerico", "11.222.333/0001-81", ""},
                    CasoErroCNPJ{"Alfanumerico", "12.ABC.345/01DE-35", ""},
                    CasoErroCNPJ{"Minuscula", "12abc34501de35", "letra minúscula"},
                    CasoErroCNPJ{"DigitoErrado", "12ABC34501DE34", "dígito verificador não confere"},
                    CasoErroCNPJ{"TrezeCaracteres", "12ABC34501DE3", "tem 13 caracteres"},
                    CasoErroCNPJ{"Simbolo", "12ABC34501DE3*", "caractere \"*\""},
                    CasoErroCNPJ{"Vazio", "  ", "não informado"}),
    [](const testing::TestParamInfo<CasoErroCNPJ> &info) { return std::string(info.param.nome); });

// fCaracteresInscricao drops the mask and keeps numerals and uppercase letters.
// fInscricaoAlfanumerica is true for 12ABC345 and false for a masked all-numeric CNPJ.
TEST(CaracteresInscricao, FicamAlgarismosEMaiusculas)
{
    EXPECT_EQ(fCaracteresInscricao(QStringLiteral("12.ABC.345/01DE-35")), QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(fCaracteresInscricao(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    EXPECT_TRUE(fInscricaoAlfanumerica(QStringLiteral("12ABC345")));
    EXPECT_FALSE(fInscricaoAlfanumerica(QStringLiteral("11.222.333/0001-81")));
}

// The CPF digits use weights 10 down to 2, then 11 down to 2, and take 11 minus the sum mod 11.
// For 529.982.247 the first sum is 295, remainder 9, digit 2; with that 2 appended the second sum
// is 347, remainder 6, digit 5. For 123.456.789 the first sum is 210 with remainder 1, which is
// below 2, so the digit is 0. Unlike a CNPJ, a slash is refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, CPF,
    testing::Values(CasoDocumento{"ValidoComMascara", "529.982.247-25", true},
                    CasoDocumento{"ValidoSoDigitos", "52998224725", true},
                    CasoDocumento{"ValidoOutro", "111.444.777-35", true},
                    CasoDocumento{"ValidoComDigitosZero", "987.654.321-00", true},
                    CasoDocumento{"ValidoComRestoMenorQueDois", "123.456.789-09", true},
                    CasoDocumento{"SegundoDigitoErrado", "529.982.247-26", false},
                    CasoDocumento{"PrimeiroDigitoErrado", "529.982.247-15", false},
                    CasoDocumento{"BarraNaoESeparadorDeCPF", "529.982.247/25", false},
                    CasoDocumento{"CurtoDemais", "5299822472", false}),
    nomeCaso);

} // namespace
