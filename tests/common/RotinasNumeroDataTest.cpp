/*
 * Checks the numeric and date helpers through two parameterized tables, one for rounding and one
 * for date validation. Plain tests cover month names, month spans and SQL date text. The table
 * rows hold only inputs and expected outputs, and each TEST_P passes the row's fields to the
 * routine unchanged.
 */
#include "support/QStringGTest.h"
#include "common/RotinasNumeroData.h"

#include <gtest/gtest.h>

namespace {

struct CasoArredondar
{
    const char *nome;
    double valor;
    int decimais;
    bool truncar;
    double esperado;
};

class Arredondar : public testing::TestWithParam<CasoArredondar> {};

TEST_P(Arredondar, DaOResultadoDaTabela)
{
    const auto &c = GetParam();
    EXPECT_DOUBLE_EQ(fArredondar(c.valor, c.decimais, c.truncar), c.esperado);
}

// Ties round away from zero for both signs, and truncation cuts toward zero, so -2.349 gives
// -2.34. The double 1.005 is stored just below 1.005, yet it is still expected to round to 1.01.
INSTANTIATE_TEST_SUITE_P(
    Casos, Arredondar,
    testing::Values(CasoArredondar{"MeioSobe", 2.345, 2, false, 2.35},
                    CasoArredondar{"MeioNegativoAfasta", -2.345, 2, false, -2.35},
                    CasoArredondar{"TruncaSemArredondar", 2.349, 2, true, 2.34},
                    CasoArredondar{"AbaixoDoMeioDesce", 2.344, 2, false, 2.34},
                    CasoArredondar{"QuatroCasas", 1.23455, 4, false, 1.2346},
                    CasoArredondar{"TruncaNegativo", -2.349, 2, true, -2.34},
                    CasoArredondar{"ZeroCasas", 2.5, 0, false, 3.0},
                    CasoArredondar{"RuidoDeRepresentacao", 1.005, 2, false, 1.01}),
    [](const testing::TestParamInfo<CasoArredondar> &info) { return std::string(info.param.nome); });

struct CasoData
{
    const char *nome;
    const char *texto;
    bool brancoPermitido;
    bool esperado;
};

class DataValida : public testing::TestWithParam<CasoData> {};

TEST_P(DataValida, DaOResultadoDaTabela)
{
    const auto &c = GetParam();
    EXPECT_EQ(fDataValida(QString::fromUtf8(c.texto), c.brancoPermitido), c.esperado);
}

// A one-digit day is refused, while a two-digit year is accepted. The Gregorian leap rule applies:
// 2000 is divisible by 400 and has a 29 February, 1900 does not. Blank text is valid only when
// brancoPermitido is set.
INSTANTIATE_TEST_SUITE_P(
    Casos, DataValida,
    testing::Values(CasoData{"BissextoDivisivelPor400", "29/02/2000", false, true},
                    CasoData{"SecularNaoBissexto", "29/02/1900", false, false},
                    CasoData{"BissextoComum", "29/02/2024", false, true},
                    CasoData{"NaoBissexto", "29/02/2023", false, false},
                    CasoData{"TrintaDeFevereiro", "30/02/2000", false, false},
                    CasoData{"AbrilTemTrinta", "31/04/2018", false, false},
                    CasoData{"DiaComUmDigito", "1/05/2018", false, false},
                    CasoData{"MesTreze", "10/13/2018", false, false},
                    CasoData{"DiaZero", "00/05/2018", false, false},
                    CasoData{"TrintaEUmDeJaneiro", "31/01/2018", false, true},
                    CasoData{"AnoComDoisDigitos", "10/05/18", false, true},
                    CasoData{"BrancoPermitido", "   ", true, true},
                    CasoData{"BrancoNaoPermitido", "   ", false, false}),
    [](const testing::TestParamInfo<CasoData> &info) { return std::string(info.param.nome); });

// The second argument drops the cedilla. fNomeMesTabela reads a two-character month text, so 0, a
// blank and 13 all give an empty name.
TEST(NomeMes, NomesComESemCedilha)
{
    EXPECT_EQ(fNomeMes(1), QStringLiteral("Janeiro"));
    EXPECT_EQ(fNomeMes(3), QString::fromUtf8("Março"));
    EXPECT_EQ(fNomeMes(3, true), QStringLiteral("Marco"));
    EXPECT_EQ(fNomeMes(12, true), QStringLiteral("Dezembro"));
    EXPECT_EQ(fNomeMes(13), QString());
    EXPECT_EQ(fNomeMesTabela(QStringLiteral("03")), QString::fromUtf8("Março"));
    EXPECT_EQ(fNomeMesTabela(QStringLiteral("05")), QStringLiteral("Maio"));
    EXPECT_EQ(fNomeMesTabela(QStringLiteral(" ")), QString());
    EXPECT_EQ(fNomeMesTabela(QStringLiteral("13")), QString());
    EXPECT_EQ(fNomeMesTabela(QStringLiteral("0")), QString());
}

// The span is signed: 201811 to 201902 is (2019 − 2018) × 12 + (2 − 11) = 3, and the reverse order
// gives −3.
TEST(MesesEntre, ContaMesesEntrePeriodos)
{
    EXPECT_EQ(fMesesEntre(QStringLiteral("201811"), QStringLiteral("201902")), 3);
    EXPECT_EQ(fMesesEntre(QStringLiteral("201902"), QStringLiteral("201811")), -3);
    EXPECT_EQ(fMesesEntre(QStringLiteral("201805"), QStringLiteral("201805")), 0);
}

// Slashes become dots. With the second argument the text is quoted for SQL and an inner single
// quote is doubled, so 1'0 becomes '1''0'.
TEST(DataSQL, TrocaBarrasEProtegeAspas)
{
    EXPECT_EQ(fDataSQL(QStringLiteral("10/05/2018")), QStringLiteral("10.05.2018"));
    EXPECT_EQ(fDataSQL(QStringLiteral("10/05/2018"), true), QStringLiteral("'10.05.2018'"));
    EXPECT_EQ(fDataSQL(QStringLiteral("1'0"), true), QStringLiteral("'1''0'"));
}

} // namespace
