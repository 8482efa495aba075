// Parameters over the run's Firebird database: the company-0 fallback of the reading,
// and the writing through the parameter DAO.

#include "ErpBancoTeste.h"

#include "support/QStringGTest.h"
#include "erp/Parametros.h"
#include "erp/TParamDAO.h"

#include <gtest/gtest.h>

namespace {

struct CasoLeitura
{
    const char *nome;
    const char *empresa;  // as the caller passes it
    const char *esperado;
};

// Seeds module EXML, code 01 for companies 0, 15 and 16, plus two decoy rows for company 17 that
// differ only in module or in code. A company-17 read can therefore only reach the company-0
// fallback.
class ObterParametro : public TTesteErp, public testing::WithParamInterface<CasoLeitura>
{
protected:
    // The base SetUp runs first. If it failed fatally, the inserts are skipped, because they would
    // only add noise to a failure that has already been reported.
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        // Company 0 is stored with blanks around it. The cases can then tell the trimmed fallback
        // ("1") apart from a direct read of the company-0 row (" 1 ").
        ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("01"), 0, QStringLiteral(" 1 ")));
        ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("01"), 15, QStringLiteral("7")));
        // A blank-only value counts as no value, so company 16 is expected to fall through to
        // company 0 just like a company with no row.
        ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("01"), 16, QStringLiteral("   ")));
        // Same code, other module, and same module, other code: neither may be picked up.
        ASSERT_TRUE(fParametro(QStringLiteral("EXCO"), QStringLiteral("01"), 17, QStringLiteral("errado")));
        ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("02"), 17, QStringLiteral("errado")));
    }
};

// Besides the value, the read must raise no message at all, whether it took the company's own row
// or the fallback.
TEST_P(ObterParametro, LinhaDaEmpresaOuDaEmpresaZero)
{
    EXPECT_EQ(fObterParametro(QStringLiteral("EXML"), QStringLiteral("01"), QString::fromUtf8(GetParam().empresa)),
              QString::fromUtf8(GetParam().esperado));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// Worked cases: " 0015 " resolves to company 15 and gives "7", so blanks and leading zeros in the
// code are ignored. "17" matches only the decoys, so it falls back and gets " 1 " trimmed to "1".
// "abc" is expected to read like company 0 itself, untrimmed.
INSTANTIATE_TEST_SUITE_P(
    Casos, ObterParametro,
    testing::Values(CasoLeitura{"LinhaPropria", "15", "7"},
                    CasoLeitura{"CodigoComZerosEBrancos", " 0015 ", "7"},
                    CasoLeitura{"SemLinhaUsaEmpresaZeroAparada", "17", "1"},
                    CasoLeitura{"LinhaEmBrancoUsaEmpresaZero", "16", "1"},
                    // Company 0 is read as stored: only the fallback trims.
                    CasoLeitura{"EmpresaZero", "0", " 1 "},
                    CasoLeitura{"CodigoQueNaoENumeroEEmpresaZero", "abc", " 1 "}),
    [](const testing::TestParamInfo<CasoLeitura> &info) { return std::string(info.param.nome); });

// A fixture with no parameter rows of its own. Each test seeds or writes what it needs on top of
// the base TTesteErp database.
class GravarParametro : public TTesteErp {};

// With neither a company row nor a company-0 row, both the direct read and the fallback yield a
// null QString, not an error.
TEST_F(GravarParametro, SemLinhaDaEmpresaZeroNadaVem)
{
    EXPECT_EQ(fObterParametro(QStringLiteral("AMBI"), QStringLiteral("01"), QStringLiteral("15")), QString());
    EXPECT_EQ(fObterParametro(QStringLiteral("AMBI"), QStringLiteral("01"), QStringLiteral("0")), QString());
}

// The first write trims the outer blanks but keeps the apostrophe and double quotes as data. The
// second write passes the company as " 15 ", so it must match the same row.
TEST_F(GravarParametro, InsereDepoisAlteraAMesmaLinha)
{
    ASSERT_TRUE(pGravarParametro(QStringLiteral("CERT"), QStringLiteral("02"), QStringLiteral(" o'brien \"1\" "),
                                 QStringLiteral("15")));
    EXPECT_EQ(fObterParametro(QStringLiteral("CERT"), QStringLiteral("02"), QStringLiteral("15")),
              QStringLiteral("o'brien \"1\""));
    ASSERT_TRUE(pGravarParametro(QStringLiteral("CERT"), QStringLiteral("02"), QStringLiteral("novo"),
                                 QStringLiteral(" 15 ")));
    // A count of 1 after two writes proves the second write updated the existing row instead of
    // inserting a duplicate.
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReParg")), 1);
    const auto lido = TParamDAO().Obter(QStringLiteral("CERT"), QStringLiteral("02"), QStringLiteral("15"));
    EXPECT_EQ(lido->MODUL_PARG.valor(), QStringLiteral("CERT"));
    EXPECT_EQ(lido->CODIG_PARG.valor(), QStringLiteral("02"));
    EXPECT_EQ(lido->EMPRE_PARG, 15);
    EXPECT_EQ(lido->VALOR_PARG.valor(), QStringLiteral("novo"));
    // The company-0 row is another row: writing it leaves company 15 alone.
    ASSERT_TRUE(pGravarParametro(QStringLiteral("CERT"), QStringLiteral("02"), QStringLiteral("todas"),
                                 QStringLiteral("0")));
    // Company 15 keeps its own "novo" after the company-0 write. Company 16 has no row, so it now
    // falls back to "todas".
    EXPECT_EQ(fObterParametro(QStringLiteral("CERT"), QStringLiteral("02"), QStringLiteral("15")),
              QStringLiteral("novo"));
    EXPECT_EQ(fObterParametro(QStringLiteral("CERT"), QStringLiteral("02"), QStringLiteral("16")),
              QStringLiteral("todas"));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// Writing a blank-only value stores an empty value rather than deleting the row. The read then
// treats that empty value as missing and returns company 0's "1".
TEST_F(GravarParametro, ValorEmBrancoGravaVazioEVoltaAEmpresaZero)
{
    ASSERT_TRUE(fParametro(QStringLiteral("EXPO"), QStringLiteral("01"), 0, QStringLiteral("1")));
    ASSERT_TRUE(pGravarParametro(QStringLiteral("EXPO"), QStringLiteral("01"), QStringLiteral("  "),
                                 QStringLiteral("15")));
    EXPECT_EQ(TParamDAO().Obter(QStringLiteral("EXPO"), QStringLiteral("01"), QStringLiteral("15"))->VALOR_PARG.valor(),
              QString());
    EXPECT_EQ(fObterParametro(QStringLiteral("EXPO"), QStringLiteral("01"), QStringLiteral("15")), QStringLiteral("1"));
}

// Arguments for pGravarParametro that the test below expects to be refused. Each case keeps code
// "01" and targets the seeded company-15 row, or fails before reaching it.
struct CasoFalha
{
    const char *nome;
    QString modulo;
    QString valor;
    QString empresa;
};

class GravarParametroFalha : public TTesteErp, public testing::WithParamInterface<CasoFalha> {};

// Whatever the cause, a failed write must return false and raise exactly one warning with the
// fixed text. It must also leave the seeded "2" in place and the table still holding its single
// row.
TEST_P(GravarParametroFalha, AvisaEMantemOValorGuardado)
{
    ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("01"), 15, QStringLiteral("2")));
    const CasoFalha &caso = GetParam();
    EXPECT_FALSE(pGravarParametro(caso.modulo, QStringLiteral("01"), caso.valor, caso.empresa));
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_EQ(mensagens.textos.first(), QString::fromUtf8("Não foi possível alterar o registro"));
    EXPECT_EQ(mensagens.tipos.first(), TTipoMensagem::Aviso);
    EXPECT_EQ(fObterParametro(QStringLiteral("EXML"), QStringLiteral("01"), QStringLiteral("15")), QStringLiteral("2"));
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReParg")), 1);
}

// The three refusals: a company that is not a number, a value of 1001 characters, and a
// five-letter module.
INSTANTIATE_TEST_SUITE_P(
    Casos, GravarParametroFalha,
    testing::Values(CasoFalha{"EmpresaQueNaoENumero", QStringLiteral("EXML"), QStringLiteral("1"), QStringLiteral("x")},
                    CasoFalha{"ValorMaiorQueAColuna", QStringLiteral("EXML"), QString(1001, QLatin1Char('9')),
                              QStringLiteral("15")},
                    CasoFalha{"ModuloMaiorQueAColuna", QStringLiteral("EXMLX"), QStringLiteral("1"),
                              QStringLiteral("15")}),
    [](const testing::TestParamInfo<CasoFalha> &info) { return std::string(info.param.nome); });

// A lookup with no matching row gives a non-null object with empty text and company 0. Callers can
// read its fields without a null check.
TEST_F(GravarParametro, ObterSemLinhaDaObjetoVazio)
{
    const auto lido = TParamDAO().Obter(QStringLiteral("AMBI"), QStringLiteral("01"), QStringLiteral("0"));
    EXPECT_TRUE(lido->MODUL_PARG.isEmpty());
    EXPECT_TRUE(lido->VALOR_PARG.isEmpty());
    EXPECT_EQ(lido->EMPRE_PARG, 0);
}

} // namespace
