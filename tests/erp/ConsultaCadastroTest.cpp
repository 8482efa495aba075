// The lookup lists over the run's Firebird database: user text is searched as typed.

#include "ErpBancoTeste.h"

#include "support/QStringGTest.h"
#include "erp/TConsultaCadastroDAO.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

struct CasoConsulta
{
    const char *nome;
    const char *tabela;
    const char *pesquisa;
    const char *somenteObrigadas; // parameter "AMBI"/"01" of company 0
    QStringList esperado;         // first column, in order
};

// Fixture seeding companies 0, 1, 2, 12 and 13, each with an Esoci_Emp2 flag, plus three users;
// names carry a quote, an accent and a percent sign.
class ConsultaCadastro : public TTesteErp, public testing::WithParamInterface<CasoConsulta>
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        const QList<std::tuple<int, const char *, const char *>> empresas = {
            {0, "O'BRIEN TODAS", "N"},         {1, "O'Brien Construções Ltda", "N"}, {2, "OBRIEN SA", "S"},
            {12, "ACME LTDA", "S"},            {13, "100% ACME", "N"}};
        for (const auto &[codigo, razao, esocial] : empresas) {
            ASSERT_TRUE(fEmpresa(codigo, u(razao)));
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (?, ?)"),
                                  {codigo, u(esocial)}));
        }
        for (const char *usuario : {"D'ARC", "DARCY", "ANA"})
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Logon_User) VALUES (?, 'N')"),
                                  {u(usuario)}));
    }
};

TEST_P(ConsultaCadastro, AchaOTextoComoDigitado)
{
    const CasoConsulta &caso = GetParam();
    // AMBI/01 of company 0 is written per case. With "1", only companies flagged "S" (2 and 12)
    // are listed.
    ASSERT_TRUE(fParametro(u("AMBI"), u("01"), 0, u(caso.somenteObrigadas)));
    QSqlQuery lista;
    // Abrir runs the search and leaves the rows in lista for reading.
    ASSERT_TRUE(TConsultaCadastroDAO().Abrir(u(caso.tabela), u(caso.pesquisa), lista));
    QStringList achados;
    while (lista.next())
        achados << lista.value(0).toString();
    EXPECT_EQ(achados, caso.esperado);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// The quote is matched literally ("o'brien" finds company 1, not OBRIEN SA), case is ignored, and
// the lowercase table name is accepted. A lone quote finds the one listed name with a quote, and
// the injection text finds nothing. Company 0 never appears, even on an empty search.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaCadastro,
    testing::Values(
        CasoConsulta{"EmpresaComAspa", "TABGREMPR", "o'brien", "2", {u("1")}},
        CasoConsulta{"EmpresaSemAspa", "TABGREMPR", "obrien", "2", {u("2")}},
        CasoConsulta{"EmpresaComAcento", "TABGREMPR", "construções", "2", {u("1")}},
        CasoConsulta{"EmpresaParteDoNome", "tabgrempr", "acme", "2", {u("12"), u("13")}},
        CasoConsulta{"EmpresaTudoSemAEmpresaZero", "TABGREMPR", "", "2", {u("1"), u("2"), u("12"), u("13")}},
        CasoConsulta{"EmpresaSoObrigadas", "TABGREMPR", "", "1", {u("2"), u("12")}},
        CasoConsulta{"EmpresaAspaSemFechar", "TABGREMPR", "'", "2", {u("1")}},
        CasoConsulta{"EmpresaTentativaDeInjecao", "TABGREMPR", "' OR '1'='1", "2", {}},
        CasoConsulta{"UsuarioComAspa", "TABREUSER", "d'a", "2", {u("D'ARC")}},
        CasoConsulta{"UsuarioParte", "TABREUSER", "ar", "2", {u("D'ARC"), u("DARCY")}}),
    [](const testing::TestParamInfo<CasoConsulta> &info) { return std::string(info.param.nome); });

TEST(ConsultaCadastroTabela, SoUsuariosEEmpresas)
{
    // The table name is trimmed and case-insensitive, and only the user and company tables pass;
    // Abrir refuses any other table by returning false.
    EXPECT_TRUE(TConsultaCadastroDAO::fTabelaSuportada(u(" tabreuser ")));
    EXPECT_TRUE(TConsultaCadastroDAO::fTabelaSuportada(u("TABGREMPR")));
    EXPECT_FALSE(TConsultaCadastroDAO::fTabelaSuportada(u("TABREPARG")));
    QSqlQuery lista;
    EXPECT_FALSE(TConsultaCadastroDAO().Abrir(u("TABREPARG"), QString(), lista));
}

} // namespace
