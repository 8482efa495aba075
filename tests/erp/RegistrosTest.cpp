/*
 * Checks the record classes on their own, with no database. For each text field, the tests check
 * whether assigning a value trims it. They also check how each record owns the sub-records held in
 * TABGREMP2, TABFIEMPR and TABGRMUNI. fCampo wraps one field in an assign-then-read closure that
 * the parameterized test drives. Contado is a sub-record type that counts its own destruction,
 * which shows when the owner frees it.
 */
#include "erp/TTabFiEmpr.h"
#include "erp/TTabFpProc.h"
#include "erp/TTabFpSusp.h"
#include "erp/TTabGrEmpr.h"
#include "erp/TTabGrMuni.h"
#include "erp/TTabReParg.h"
#include "erp/TTabReUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One text field of one record: assign, then read back.
struct CasoTexto
{
    const char *campo;
    // Built by fCampo. Each call works on a new record, so the cases share no state.
    std::function<QString(const QString &)> atribuirELer;
    // True when the field is expected to trim on assignment, which also turns blank-only text into
    // an empty string.
    bool aparado;
};

// Takes a pointer to member, so one template serves every record and field type. The read converts
// the field back through QString.
template <typename Registro, typename Campo>
std::function<QString(const QString &)> fCampo(Campo Registro::*membro)
{
    return [membro](const QString &valor) {
        Registro r;
        r.*membro = valor;
        return QString(r.*membro);
    };
}

class TextoDosRegistros : public ::testing::TestWithParam<CasoTexto>
{
};

TEST_P(TextoDosRegistros, GuardaOValorConformeORegistro)
{
    const CasoTexto &caso = GetParam();
    // The inner tab and blanks must survive. Trimming removes only the outer blanks, giving "ACME
    // \t LTDA".
    const QString entrada = QStringLiteral("  ACME \t LTDA  ");
    const QString lido = caso.atribuirELer(entrada);
    const QString esperado = caso.aparado ? QStringLiteral("ACME \t LTDA") : entrada;
    // Comparing as std::string makes gtest print both texts on failure.
    EXPECT_EQ(lido.toStdString(), esperado.toStdString()) << caso.campo;
    // Blank-only text becomes empty in a trimmed field.
    EXPECT_EQ(caso.atribuirELer(QStringLiteral("   ")).isEmpty(), caso.aparado) << caso.campo;
}

// COMPE_EMPR and DESCR_USER are the only fields expected to keep their blanks; every other listed
// field trims.
INSTANTIATE_TEST_SUITE_P(
    Campos, TextoDosRegistros,
    ::testing::Values(CasoTexto{"RAZAO_EMPR", fCampo(&TTabGrEmpr::RAZAO_EMPR), true},
                      CasoTexto{"NOCGC_EMPR", fCampo(&TTabGrEmpr::NOCGC_EMPR), true},
                      CasoTexto{"PFXCT_EMP2", fCampo(&TTabGrEmp2::PFXCT_EMP2), true},
                      CasoTexto{"CERTI_EMP2", fCampo(&TTabGrEmp2::CERTI_EMP2), true},
                      CasoTexto{"APISS_EMPR", fCampo(&TTabFiEmpr::APISS_EMPR), true},
                      CasoTexto{"COMPE_EMPR", fCampo(&TTabFiEmpr::COMPE_EMPR), false},
                      CasoTexto{"DESCR_MUNI", fCampo(&TTabGrMuni::DESCR_MUNI), true},
                      CasoTexto{"NUMER_PROC", fCampo(&TTabFpProc::NUMER_PROC), true},
                      CasoTexto{"NPROC_SUSP", fCampo(&TTabFpSusp::NPROC_SUSP), true},
                      CasoTexto{"VALOR_PARG", fCampo(&TTabReParg::VALOR_PARG), true},
                      CasoTexto{"MODUL_PARG", fCampo(&TTabReParg::MODUL_PARG), true},
                      CasoTexto{"DESCR_USER", fCampo(&TTabReUser::DESCR_USER), false},
                      CasoTexto{"SENHA_USER", fCampo(&TTabReUser::SENHA_USER), true},
                      CasoTexto{"IMPRE_USER", fCampo(&TTabReUser::IMPRE_USER), true}),
    [](const auto &info) { return std::string(info.param.campo); });

// Sub-objects that count their own destruction.
template <typename Base>
struct Contado : Base
{
    // Keeps a reference to the caller's counter, which must outlive the object.
    explicit Contado(int &destruidos) : m_destruidos(destruidos) {}
    // Using override here requires the base destructor to be virtual. Deletion through the owner's
    // base-type pointer therefore reaches this count.
    ~Contado() override { ++m_destruidos; }
    int &m_destruidos;
};

// Assigning null leaves the held object in place, and assigning the same pointer again does not
// free it. Only a different pointer frees the previous object, exactly once.
TEST(PosseDosRegistros, NovoObjetoLiberaOAnteriorENuloOuOMesmoNaoMudamNada)
{
    int destruidos = 0;
    TTabGrEmpr empresa;
    auto *primeiro = new Contado<TTabGrEmp2>(destruidos);
    empresa.TABGREMP2 = primeiro;
    EXPECT_EQ(empresa.TABGREMP2.get(), primeiro);

    empresa.TABGREMP2 = static_cast<TTabGrEmp2 *>(nullptr);
    EXPECT_EQ(empresa.TABGREMP2.get(), primeiro);
    empresa.TABGREMP2 = primeiro;
    EXPECT_EQ(destruidos, 0);

    auto *segundo = new Contado<TTabGrEmp2>(destruidos);
    empresa.TABGREMP2 = segundo;
    EXPECT_EQ(destruidos, 1);
    EXPECT_EQ(empresa.TABGREMP2.get(), segundo);
}

// Three counted sub-records, across two owners, must all be freed when the owners leave scope.
TEST(PosseDosRegistros, DestruirORegistroLiberaSeusSubobjetos)
{
    int destruidos = 0;
    {
        TTabFpProc processo;
        processo.TABGRMUNI = new Contado<TTabGrMuni>(destruidos);
        TTabGrEmpr empresa;
        empresa.TABGREMP2 = new Contado<TTabGrEmp2>(destruidos);
        empresa.TABFIEMPR = new Contado<TTabFiEmpr>(destruidos);
    }
    EXPECT_EQ(destruidos, 3);
}

// A new record already holds empty sub-records, so fields can be read through them without a null
// check.
TEST(PosseDosRegistros, RegistroNovoJaTemSubobjetosVazios)
{
    TTabGrEmpr empresa;
    ASSERT_NE(empresa.TABGREMP2.get(), nullptr);
    ASSERT_NE(empresa.TABFIEMPR.get(), nullptr);
    EXPECT_EQ(empresa.TABGREMP2->MODCT_EMP2, 0);
    EXPECT_TRUE(empresa.TABFIEMPR->COMPE_EMPR.isEmpty());
    TTabFpProc processo;
    ASSERT_NE(processo.TABGRMUNI.get(), nullptr);
}

} // namespace
