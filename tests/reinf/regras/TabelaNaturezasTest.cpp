/*
 * Checks Tabela 01 through fNatureza and fMotivoRecusa. One parameterized test looks up a code at
 * a date and compares whether it is in force, the start of its description and its space-joined
 * taxes. Another compares the refusal message for a code, date and event, expecting empty text
 * when the code is accepted. A last test asks for the final code of each group and for a
 * description holding ';'.
 */
#include "reinf/regras/TabelaNaturezas.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

using namespace TabelaNaturezas;

namespace {

// A lookup and what it should yield. Descricao and Tributos are only compared when Vigente is
// true.
struct rCasoNatureza
{
    const char *Codigo;
    QDate Data;
    bool Vigente;
    const char *Descricao; // the start of the description when in force
    const char *Tributos;  // joined by spaces
};

class NaturezaNaData : public testing::TestWithParam<rCasoNatureza>
{
};

TEST_P(NaturezaNaData, LidaComDescricaoTributosEValidade)
{
    const rCasoNatureza &c = GetParam();
    // Codes are plain digits, so Latin-1 conversion is enough. An empty code or an invalid QDate
    // must yield no entry.
    const std::optional<rNatureza> n = fNatureza(QString::fromLatin1(c.Codigo), c.Data);
    // Asserting here stops the test before the optional is dereferenced when it is empty.
    ASSERT_EQ(n.has_value(), c.Vigente) << c.Codigo << " em " << c.Data.toString(Qt::ISODate).toStdString();
    if (!n)
        return;
    EXPECT_EQ(n->Codigo, QString::fromLatin1(c.Codigo));
    // Only the start of the description is compared, so the full text may go on past the snippet.
    EXPECT_TRUE(n->Descricao.startsWith(QString::fromUtf8(c.Descricao))) << n->Descricao.toStdString();
    // Taxes are compared in order: "IR CSLL Agreg" means exactly those three entries in that
    // sequence.
    EXPECT_EQ(n->Tributos.join(QLatin1Char(' ')), QString::fromLatin1(c.Tributos));
}

// The 12001 pair shows the same code changing its taxes across one day, from none on 2025-12-31 to
// IR on 2026-01-01.
INSTANTIATE_TEST_SUITE_P(
    Tabela01, NaturezaNaData,
    testing::Values(
        rCasoNatureza{"10001", QDate(2024, 5, 10), true, "Rendimento decorrente do trabalho com vínculo", "IR"},
        // Dividends bore no tax at source until 2025; from 2026 the income tax is withheld.
        rCasoNatureza{"12001", QDate(2025, 12, 31), true, "Lucro e Dividendo", ""},
        rCasoNatureza{"12001", QDate(2026, 1, 1), true, "Lucro e Dividendo", "IR"},
        rCasoNatureza{"15001", QDate(2024, 3, 1), true, "Importâncias pagas ou creditadas a cooperativas", "IR"},
        rCasoNatureza{"15002", QDate(2024, 3, 1), true, "Importâncias pagas ou creditadas a associações",
                      "IR CSLL COFINS PP Agreg"},
        rCasoNatureza{"17013", QDate(2024, 3, 1), true, "Gasolina, exceto gasolina de aviação", "IR CSLL Agreg"},
        rCasoNatureza{"18004", QDate(2024, 3, 1), true, "Pagamentos efetuados às cooperativas", "COFINS PP"},
        rCasoNatureza{"19009", QDate(2024, 3, 1), true, "Pagamento a Beneficiário não identificado", "IR"},
        rCasoNatureza{"20001", QDate(2024, 3, 1), true, "Rendimento de Serviços de propaganda e publicidade", "IR"},
        // Before the family's first period no code is in force.
        rCasoNatureza{"15001", QDate(2023, 2, 28), false, "", ""},
        rCasoNatureza{"99999", QDate(2024, 3, 1), false, "", ""},
        rCasoNatureza{"", QDate(2024, 3, 1), false, "", ""},
        rCasoNatureza{"15001", QDate(), false, "", ""}));

// A code, date and event with the exact refusal text expected. The text names the code, the event,
// or the date in dd/MM/yyyy form.
struct rCasoRecusa
{
    const char *Codigo;
    QDate Data;
    TEventoNatureza Evento;
    const char *Motivo; // empty: accepted
};

class RecusaDaNatureza : public testing::TestWithParam<rCasoRecusa>
{
};

TEST_P(RecusaDaNatureza, DizPorQueNaoServe)
{
    const rCasoRecusa &c = GetParam();
    // The whole message is compared, as UTF-8 because it holds accented text. The same code can be
    // accepted in one event and refused in another, as 10001 is in R-4010 and R-4020.
    EXPECT_EQ(fMotivoRecusa(QString::fromLatin1(c.Codigo), c.Data, c.Evento), QString::fromUtf8(c.Motivo));
}

INSTANTIATE_TEST_SUITE_P(
    Tabela01, RecusaDaNatureza,
    testing::Values(
        rCasoRecusa{"10001", QDate(2024, 5, 1), TEventoNatureza::R4010, ""},
        rCasoRecusa{"10001", QDate(2024, 5, 1), TEventoNatureza::R4020,
                    "A natureza de rendimento 10001 não pode ser informada no evento R-4020."},
        rCasoRecusa{"15001", QDate(2024, 5, 1), TEventoNatureza::R4020, ""},
        rCasoRecusa{"15001", QDate(2024, 5, 1), TEventoNatureza::R4010,
                    "A natureza de rendimento 15001 não pode ser informada no evento R-4010."},
        rCasoRecusa{"13002", QDate(2024, 5, 1), TEventoNatureza::R4010, ""},
        rCasoRecusa{"13002", QDate(2024, 5, 1), TEventoNatureza::R4020, ""},
        rCasoRecusa{"19009", QDate(2024, 5, 1), TEventoNatureza::R4040, ""},
        rCasoRecusa{"19009", QDate(2024, 5, 1), TEventoNatureza::R4020,
                    "A natureza de rendimento 19009 não pode ser informada no evento R-4020."},
        rCasoRecusa{"20002", QDate(2024, 5, 1), TEventoNatureza::R4080, ""},
        rCasoRecusa{"12001", QDate(2026, 2, 3), TEventoNatureza::R4010, ""},
        rCasoRecusa{"", QDate(2024, 5, 1), TEventoNatureza::R4010, "A natureza de rendimento não foi informada."},
        rCasoRecusa{"12345", QDate(2024, 5, 1), TEventoNatureza::R4010,
                    "A natureza de rendimento 12345 não existe na Tabela 01."},
        rCasoRecusa{"15001", QDate(2022, 12, 1), TEventoNatureza::R4020,
                    "A natureza de rendimento 15001 não está em vigor em 01/12/2022."}));

// Every code of the official table is read: the groups and their last codes are all there.
TEST(Tabela01, TodosOsGruposLidos)
{
    // A date at which every listed code must be in force, so a missing entry means the code was
    // not read.
    const QDate data(2024, 6, 1);
    for (const char *codigo : {"10010", "11005", "12099", "13099", "14099", "15099", "16006", "17099", "18008",
                               "19001", "20009"})
        EXPECT_TRUE(fNatureza(QString::fromLatin1(codigo), data).has_value()) << codigo;
    const std::optional<rNatureza> n = fNatureza(QStringLiteral("15010"), data);
    ASSERT_TRUE(n);
    // A description that holds ';' is kept whole.
    EXPECT_EQ(n->Descricao, QStringLiteral("Remuneração de Serviços de auditoria;"));
    // The entry also carries its declarant column, read here as PJ.
    EXPECT_EQ(n->Declarante, QStringLiteral("PJ"));
}

} // namespace
