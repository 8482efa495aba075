/*
 * Tests how an export status is derived from returned XML text, from XML plus a receipt, and from
 * a bare numeric code, and pins the enum ordinals and display texts. The first two suites are
 * parameterized over case tables; each names its generated tests after the case's nome, so every
 * nome must be unique and valid as a test name. The last test checks fStatusDoRetorno on unknown
 * codes and the name and description functions.
 */
#include "support/QStringGTest.h"
#include "common/StatusExportacao.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One row of the first table: the test-name suffix, the XML text handed to fStatusDoXMLRetorno and
// the status it must yield.
struct CasoStatus
{
    const char *nome;
    const char *retorno;
    TStatusExportacao esperado;
};

// Empty fixture; it only fixes the parameter type for TEST_P.
class StatusDoRetorno : public testing::TestWithParam<CasoStatus> {};

TEST_P(StatusDoRetorno, DerivaOStatusDoCdRetorno)
{
    EXPECT_EQ(fStatusDoXMLRetorno(QString::fromUtf8(GetParam().retorno)), GetParam().esperado);
}

// Codes 0 to 3 map to Finalizado, Erro, Aguardando and Consultar, and 7 falls to Nenhum. A text
// with no cdRetorno yields Finalizado here, and a non-numeric value yields Nenhum. The table below
// expects Aguardando for both of these.
INSTANTIATE_TEST_SUITE_P(
    Casos, StatusDoRetorno,
    testing::Values(
        CasoStatus{"Zero", "<ideStatus><cdRetorno>0</cdRetorno></ideStatus>", TStatusExportacao::Finalizado},
        CasoStatus{"Um", "<ideStatus><cdRetorno>1</cdRetorno></ideStatus>", TStatusExportacao::Erro},
        CasoStatus{"Dois", "<ideStatus><cdRetorno>2</cdRetorno></ideStatus>", TStatusExportacao::Aguardando},
        CasoStatus{"Tres", "<ideStatus><cdRetorno>3</cdRetorno></ideStatus>", TStatusExportacao::Consultar},
        CasoStatus{"Sete", "<ideStatus><cdRetorno>7</cdRetorno></ideStatus>", TStatusExportacao::Nenhum},
        CasoStatus{"SemCdRetorno", "<retorno/>", TStatusExportacao::Finalizado},
        CasoStatus{"CdRetornoNaoNumerico", "<cdRetorno>x</cdRetorno>", TStatusExportacao::Nenhum}),
    [](const testing::TestParamInfo<CasoStatus> &info) { return std::string(info.param.nome); });

// The status written over a row from an answer: "Finalizado" only with a cdRetorno 0
// that was read and a receipt; an answer that cannot be read leaves the row waiting.
struct CasoStatusLido
{
    const char *nome;
    const char *retorno;
    // Receipt text; "  " in ZeroSemRecibo must count as no receipt, so blank text does not
    // finalize.
    const char *recibo;
    TStatusExportacao esperado;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoStatusLido &c, std::ostream *os) { *os << c.nome; }

class StatusDoRetornoLido : public testing::TestWithParam<CasoStatusLido> {};

TEST_P(StatusDoRetornoLido, FinalizadoSoComReciboLido)
{
    EXPECT_EQ(fStatusDoRetornoLido(QString::fromUtf8(GetParam().retorno), QString::fromUtf8(GetParam().recibo)),
              GetParam().esperado);
}

// Only ZeroComRecibo reaches Finalizado, and code 1 gives Erro even without a receipt. A missing
// cdRetorno, a cut-off text, an unknown ns9 prefix, unknown code 7 and a non-numeric value all
// leave the row waiting.
INSTANTIATE_TEST_SUITE_P(
    Casos, StatusDoRetornoLido,
    testing::Values(
        CasoStatusLido{"ZeroComRecibo", "<ideStatus><cdRetorno>0</cdRetorno></ideStatus>", "1-00-1234-1234-1",
                       TStatusExportacao::Finalizado},
        CasoStatusLido{"ZeroSemRecibo", "<ideStatus><cdRetorno>0</cdRetorno></ideStatus>", "  ",
                       TStatusExportacao::Aguardando},
        CasoStatusLido{"Recusado", "<ideStatus><cdRetorno>1</cdRetorno></ideStatus>", "", TStatusExportacao::Erro},
        CasoStatusLido{"EmProcessamento", "<ideStatus><cdRetorno>2</cdRetorno></ideStatus>", "",
                       TStatusExportacao::Aguardando},
        CasoStatusLido{"SemCdRetorno", "<retorno/>", "1-00-1234-1234-1", TStatusExportacao::Aguardando},
        CasoStatusLido{"Cortado", "<Reinf><evento id=\"ID1\"><ideStatus><cdRet", "", TStatusExportacao::Aguardando},
        CasoStatusLido{"PrefixoDesconhecido", "<ns9:ideStatus><ns9:cdRetorno>0</ns9:cdRetorno></ns9:ideStatus>", "",
                       TStatusExportacao::Aguardando},
        CasoStatusLido{"CodigoDesconhecido", "<cdRetorno>7</cdRetorno>", "", TStatusExportacao::Aguardando},
        CasoStatusLido{"NaoNumerico", "<cdRetorno>x</cdRetorno>", "", TStatusExportacao::Aguardando}),
    [](const testing::TestParamInfo<CasoStatusLido> &info) { return std::string(info.param.nome); });

TEST(StatusExportacao, OrdinaisETextos)
{
    // Codes outside the known ones, above the range and negative, both give Nenhum.
    EXPECT_EQ(fStatusDoRetorno(7), TStatusExportacao::Nenhum);
    EXPECT_EQ(fStatusDoRetorno(-1), TStatusExportacao::Nenhum);
    // The numeric values are pinned, so reordering either enum fails here.
    EXPECT_EQ(static_cast<int>(TStatusExportacao::Finalizado), 4);
    EXPECT_EQ(static_cast<int>(TFluxoExportacao::RetornoEventos), 2);
    EXPECT_EQ(fDescricaoFluxo(TFluxoExportacao::SemOperacao), QString::fromUtf8("Sem operação"));
    EXPECT_EQ(fDescricaoFluxo(TFluxoExportacao::EnvioLote), QStringLiteral("Envio do Lote"));
    EXPECT_EQ(fDescricaoFluxo(TFluxoExportacao::RetornoEventos), QStringLiteral("Retorno Eventos"));
    const QStringList nomes = {QStringLiteral("Nenhum"), QStringLiteral("Erro"), QStringLiteral("Aguardando"),
                               QStringLiteral("Consultar"), QStringLiteral("Finalizado")};
    // Casts 0..4 to the enum, so the names must follow ordinal order: Nenhum is 0 and Finalizado
    // is 4.
    for (int i = 0; i < nomes.size(); ++i)
        EXPECT_EQ(fNomeStatusExportacao(static_cast<TStatusExportacao>(i)), nomes.at(i));
}

} // namespace
