// The company reader over the run's Firebird database: one statement for the company,
// its supplementary data and its fiscal data of the work period.

#include "ErpBancoTeste.h"

#include "erp/T1000DAO.h"

#include <gtest/gtest.h>

namespace {

// Seeds company 15 with blank-padded text, a supplementary row and fiscal rows for periods 202405
// and 202404. Companies 16 and 0 get only a base row through fEmpresa.
class T1000DAOBanco : public TTesteErp
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        // Values written with blanks around them, as fixed-width ERP columns hand them over.
        ASSERT_TRUE(fExecutar(
            QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Nocpf_Empr, Iniat_Empr,"
                           " Nmtit_Empr, Noddd_Empr, Notel_Empr, Email_Empr, Pefpa_Empr, Peter_Empr, Cdfpa_Empr,"
                           " Cdter_Empr, Cdati_Empr) VALUES (15, ?, '11222333000181', '', '2010-02-01', ' Titular ',"
                           " '11', ' 5555-1234 ', ' fiscal@obrien.com.br ', 2.5, 1, '515', '0115', '4120400')"),
            {QString::fromUtf8("  O'BRIEN CONSTRUÇÕES LTDA  ")}));
        ASSERT_TRUE(fExecutar(
            QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Nomct_Emp2, Cpfct_Emp2, Cltri_Emp2, Vsuef_Emp2,"
                           " Isemi_Emp2, Modct_Emp2, Pfxct_Emp2, Certi_Emp2, Regpt_Emp2, Conap_Emp2, Condf_Emp2,"
                           " Acint_Emp2, Sitpj_Emp2) VALUES (15, ' Maria D''Ávila ', '52998224725', 99, 123.45,"
                           " '2019-03-04', 1, ' /certs/a1.pfx ', '  ABC123 ', '', '1', NULL, 1, 2)")));
        // Two periods for one company, so the period the reader picks shows in the fiscal values.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiEmpr (Codig_Empr, Compe_Empr, Pcfap_Empr, Pesat_Empr)"
                                             " VALUES (15, '202405', 1.2345, 3)")));
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiEmpr (Codig_Empr, Compe_Empr, Pcfap_Empr, Pesat_Empr)"
                                             " VALUES (15, '202404', 0.5, 1)")));
        ASSERT_TRUE(fEmpresa(16, QStringLiteral("SEM COMPLEMENTO SA")));
        ASSERT_TRUE(fEmpresa(0, QStringLiteral("GRUPO TODAS")));
    }
    T1000DAO dao;
};

// Every text column must come back trimmed. The expected fiscal values are those of the 202405
// row.
TEST_F(T1000DAOBanco, LeEmpresaComplementoEFiscalDoPeriodoAparados)
{
    const auto empresa = dao.Obter(15);
    ASSERT_TRUE(empresa);
    EXPECT_EQ(empresa->CODIG_EMPR, 15);
    EXPECT_EQ(empresa->RAZAO_EMPR.valor(), QString::fromUtf8("O'BRIEN CONSTRUÇÕES LTDA"));
    EXPECT_EQ(empresa->NOCGC_EMPR.valor(), QStringLiteral("11222333000181"));
    EXPECT_EQ(empresa->NMTIT_EMPR.valor(), QStringLiteral("Titular"));
    EXPECT_EQ(empresa->NOTEL_EMPR.valor(), QStringLiteral("5555-1234"));
    EXPECT_EQ(empresa->EMAIL_EMPR.valor(), QStringLiteral("fiscal@obrien.com.br"));
    EXPECT_EQ(empresa->INIAT_EMPR.date(), QDate(2010, 2, 1));
    // FIMAT was never inserted, so its date is invalid rather than a default date.
    EXPECT_FALSE(empresa->FIMAT_EMPR.isValid());
    EXPECT_DOUBLE_EQ(empresa->PEFPA_EMPR, 2.5);
    EXPECT_EQ(empresa->CDATI_EMPR.valor(), QStringLiteral("4120400"));

    const TTabGrEmp2 &b = *empresa->TABGREMP2;
    EXPECT_EQ(b.NOMCT_EMP2.valor(), QString::fromUtf8("Maria D'Ávila"));
    EXPECT_EQ(b.CLTRI_EMP2, 99);
    EXPECT_DOUBLE_EQ(b.VSUEF_EMP2, 123.45);
    EXPECT_EQ(b.ISEMI_EMP2.date(), QDate(2019, 3, 4));
    EXPECT_EQ(b.MODCT_EMP2, 1);
    EXPECT_EQ(b.PFXCT_EMP2.valor(), QStringLiteral("/certs/a1.pfx"));
    EXPECT_EQ(b.CERTI_EMP2.valor(), QStringLiteral("ABC123"));
    // Empty means "not informed" for these three; the others read 0 when NULL.
    EXPECT_EQ(b.REGPT_EMP2, -1);
    // CONAP was stored as '1' and reads 1. PATRO was not inserted and reads 0, unlike the three
    // fields that read -1 when empty.
    EXPECT_EQ(b.CONAP_EMP2, 1);
    EXPECT_EQ(b.CONDF_EMP2, -1);
    EXPECT_EQ(b.PATRO_EMP2, 0);
    EXPECT_EQ(b.ACINT_EMP2, 1);
    EXPECT_EQ(b.SITPJ_EMP2, 2);

    EXPECT_DOUBLE_EQ(empresa->TABFIEMPR->PCFAP_EMPR, 1.2345);
    EXPECT_DOUBLE_EQ(empresa->TABFIEMPR->PESAT_EMPR, 3.0);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

struct CasoPeriodo
{
    const char *periodo;
    double pcfap;
    double pesat;
};

class T1000DAOPeriodo : public T1000DAOBanco, public testing::WithParamInterface<CasoPeriodo> {};

// The period is set on the login before Obter. 202401 has no fiscal row, so both values read 0
// while the company itself still loads.
TEST_P(T1000DAOPeriodo, FiscalVemDoPeriodoDeTrabalho)
{
    login().CompetenciaAtual = QString::fromLatin1(GetParam().periodo);
    const auto empresa = dao.Obter(15);
    EXPECT_EQ(empresa->CODIG_EMPR, 15) << "the company is read whatever the period";
    EXPECT_DOUBLE_EQ(empresa->TABFIEMPR->PCFAP_EMPR, GetParam().pcfap);
    EXPECT_DOUBLE_EQ(empresa->TABFIEMPR->PESAT_EMPR, GetParam().pesat);
}

INSTANTIATE_TEST_SUITE_P(Periodos, T1000DAOPeriodo,
                         testing::Values(CasoPeriodo{"202405", 1.2345, 3}, CasoPeriodo{"202404", 0.5, 1},
                                         CasoPeriodo{"202401", 0, 0}));

// Company 16 has no supplementary row, so the numeric fields read 0, the certificate is empty, and
// the three not-informed fields read -1.
TEST_F(T1000DAOBanco, SemComplementoLeZerosEMenosUm)
{
    const auto empresa = dao.Obter(16);
    EXPECT_EQ(empresa->RAZAO_EMPR.valor(), QStringLiteral("SEM COMPLEMENTO SA"));
    const TTabGrEmp2 &b = *empresa->TABGREMP2;
    EXPECT_EQ(b.MODCT_EMP2, 0);
    EXPECT_EQ(b.CLTRI_EMP2, 0);
    EXPECT_TRUE(b.CERTI_EMP2.isEmpty());
    EXPECT_EQ(b.REGPT_EMP2, -1);
    EXPECT_EQ(b.CONAP_EMP2, -1);
    EXPECT_EQ(b.CONDF_EMP2, -1);
}

// Company 0 exists but comes back empty, the same as the missing 99. Both results still hold empty
// sub-records.
TEST_F(T1000DAOBanco, EmpresaForaDoFiltroOuInexistenteVemVazia)
{
    for (int codigo : {0, 99}) {
        SCOPED_TRACE(codigo);
        const auto empresa = dao.Obter(codigo);
        ASSERT_TRUE(empresa);
        EXPECT_EQ(empresa->CODIG_EMPR, 0);
        EXPECT_TRUE(empresa->RAZAO_EMPR.isEmpty());
        // The parts are there (empty), so callers may read through them.
        ASSERT_NE(empresa->TABGREMP2.get(), nullptr);
        ASSERT_NE(empresa->TABFIEMPR.get(), nullptr);
        EXPECT_EQ(empresa->TABGREMP2->MODCT_EMP2, 0);
        EXPECT_DOUBLE_EQ(empresa->TABFIEMPR->PCFAP_EMPR, 0);
    }
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

} // namespace
