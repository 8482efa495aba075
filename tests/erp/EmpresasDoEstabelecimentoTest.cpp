// The companies of a head office with its establishments, over the run's Firebird database.

#include "ErpBancoTeste.h"

#include "support/QStringGTest.h"
#include "erp/EmpresasDoEstabelecimento.h"

#include <gtest/gtest.h>

namespace {

// Case: the company code as text, whether the company itself is included, whether an SQL condition
// or a plain list is wanted, and the expected text.
struct CasoEstabelecimento
{
    const char *nome;
    const char *empresa;
    bool incluirPropria;
    bool comoCondicao;
    const char *esperado;
};

class EmpresasDoEstabelecimento : public TTesteErp, public testing::WithParamInterface<CasoEstabelecimento>
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        // (code, establishment number, head office): 1 with establishments 2 and 3 (and
        // company 0, which the company filter leaves out), 4 alone, 6 with one establishment.
        const QList<std::tuple<int, int, QVariant>> empresas = {
            {1, 0, 1}, {2, 1, 1}, {3, 2, 1}, {0, 3, 1}, {4, 0, QVariant()}, {6, 0, 6}, {7, 1, 6}};
        // Company 4's missing head office is sent as a typed integer null instead of an invalid
        // QVariant.
        for (const auto &[codigo, estab, matriz] : empresas)
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr, Matri_Empr)"
                                                 " VALUES (?, 'EMPRESA', ?, ?)"),
                                  {codigo, estab, matriz.isValid() ? matriz : QVariant(QMetaType(QMetaType::Int))}));
    }
};

TEST_P(EmpresasDoEstabelecimento, ListaOuCondicao)
{
    const CasoEstabelecimento &c = GetParam();
    // The result is either a comma list of codes or a condition fragment ready to follow a column
    // name.
    EXPECT_EQ(fEmpresasDoEstabelecimento(QString::fromUtf8(c.empresa), c.incluirPropria, c.comoCondicao),
              QString::fromUtf8(c.esperado));
    // Bad or unknown codes must not raise messages either.
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// A padded " 0001 " reads as 1. Several codes give " In ( ... ) " and a single code gives " = n".
// An establishment given alone returns itself. Company 4 with no establishments gives an empty
// list but the condition " = 0". Company 0 and a non-numeric code give empty text even as a
// condition.
INSTANTIATE_TEST_SUITE_P(
    Casos, EmpresasDoEstabelecimento,
    testing::Values(CasoEstabelecimento{"MatrizComPropria", "1", true, false, "1,2,3"},
                    CasoEstabelecimento{"MatrizSemPropria", "1", false, false, "2,3"},
                    CasoEstabelecimento{"MatrizComoCondicao", " 0001 ", true, true, " In ( 1,2,3 ) "},
                    CasoEstabelecimento{"EstabelecimentoESoEle", "2", false, false, "2"},
                    CasoEstabelecimento{"EstabelecimentoComoCondicao", "3", true, true, " = 3"},
                    CasoEstabelecimento{"UmEstabelecimentoComoCondicao", "6", false, true, " = 7"},
                    CasoEstabelecimento{"SemEstabelecimentos", "4", false, false, ""},
                    CasoEstabelecimento{"SemEstabelecimentosCondicaoZero", "4", false, true, " = 0"},
                    CasoEstabelecimento{"SemEstabelecimentosCondicaoPropria", "4", true, true, " = 4"},
                    CasoEstabelecimento{"EmpresaZero", "0", true, true, ""},
                    CasoEstabelecimento{"CodigoQueNaoENumero", "abc", true, true, ""}),
    [](const testing::TestParamInfo<CasoEstabelecimento> &info) { return std::string(info.param.nome); });

} // namespace
