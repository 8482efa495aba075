// Certificates of companies and proxies over the run's Firebird database.

#include "ConfiguracaoTemporaria.h"
#include "ErpBancoTeste.h"

#include "support/QStringGTest.h"
#include "erp/ObterCertificados.h"
#include "erp/TCertificadoDigitalDAO.h"
#include "erp/TCertificadoProcuradorDao.h"
#include "erp/TProtecaoDados.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <optional>

namespace {

// Shorthand that lets the case tables hold UTF-8 literals.
QString u(const char *t) { return QString::fromUtf8(t); }

// Fixture seeding eight companies, own certificate rows in TabGrEmp2, proxy certificates through
// the proxy DAO and loose CERT parameters. Messages are then cleared, so each test sees only what
// its own call reports.
class Certificados : public TTesteErp
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        // A fatal ASSERT in the base SetUp only leaves that function, so seeding must stop here by
        // hand.
        if (HasFatalFailure())
            return;
        // The protection key of this test lives in a folder of its own.
        configuracao.emplace();
        // Company 1 has a CNPJ and a CPF, company 2 only a CPF, companies 3 to 8 neither. The
        // cases expect the CNPJ as inscription when present, else the CPF, and proxy companies
        // take it from the proxy record.
        const QList<std::tuple<int, const char *, const char *>> empresas = {
            {1, "11222333000181", "52998224725"}, {2, "", "52998224725"}, {3, "", ""}, {4, "", ""},
            {5, "", ""}, {6, "", ""}, {7, "", ""}, {8, "", ""}};
        for (const auto &[codigo, cnpj, cpf] : empresas)
            ASSERT_TRUE(fEmpresa(codigo, QStringLiteral("EMPRESA %1").arg(codigo), u(cnpj), u(cpf)));
        // Tuple is (company, model, pfx, serial, password). Model 1 reads as A1, 2 as A3 and 3 as
        // proxy. The padded pfx and serial must come back trimmed, and the quote in the password
        // exercises quoting. Company 6 gets no row at all.
        const QList<std::tuple<int, int, const char *, const char *, const char *>> proprios = {
            {1, 1, " /certs/empresa1.pfx ", " 0A1B ", "senha'1"}, {2, 2, "", "SERIE2", ""},
            {3, 3, "", "", ""}, {4, 3, "", "", ""}, {5, 3, "", "", ""}, {7, 3, "", "", ""}, {8, 3, "", "", ""}};
        for (const auto &[codigo, modelo, pfx, serie, senha] : proprios)
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Modct_Emp2, Pfxct_Emp2,"
                                                 " Certi_Emp2, Pasct_Emp2) VALUES (?, ?, ?, ?, ?)"),
                                  {codigo, modelo, u(pfx), u(serie), u(senha)}));

        // Runs after configuracao exists, so the password is protected with the test's temporary
        // key; the padded inscription is expected back trimmed.
        ASSERT_TRUE(procurador.fGravar(3, {1, u("/p/proc3.pfx"), u("S3"), u("pin'3"), u(" 11222333000181 ")}));
        // Company 0's record is the fallback for proxy companies with no record of their own (4,
        // 5, 7 and 8).
        ASSERT_TRUE(procurador.fGravar(0, {2, QString(), u("S0"), u("pin0"), u("52998224725")}));
        // Company 5 has a serial of its own only; company 7 a password stored before
        // protection existed; company 8 a protected password that was tampered with.
        ASSERT_TRUE(fParametro(u("CERT"), u("02"), 5, u("S5")));
        // Stored unprotected; SenhaAntigaEmClaro expects it read back as is and with no message.
        ASSERT_TRUE(fParametro(u("CERT"), u("03"), 7, u("senha'7")));
        // Protects "pin8" and then swaps the character three from the end between 'A' and 'B', so
        // the stored value no longer reads back.
        QString adulterada = *TProtecaoDados::fProteger(u("pin8"));
        adulterada[adulterada.size() - 3] = adulterada.at(adulterada.size() - 3) == QLatin1Char('A')
                                                ? QLatin1Char('B')
                                                : QLatin1Char('A');
        ASSERT_TRUE(fParametro(u("CERT"), u("03"), 8, adulterada));
        // Drops any messages raised while seeding, so the per-case message counts start at zero.
        mensagens.pLimpar();
    }
    void TearDown() override
    {
        // Restores the two environment variables and drops the temporary folder before the base
        // teardown runs.
        configuracao.reset();
        TTesteErp::TearDown();
    }

    // Reads the raw stored CERT value for a company, bypassing the DAO, so tests can see whether
    // it is protected; gives a null QString when there is no row or the query fails.
    static QString fValorGuardado(int empresa, const char *codigo)
    {
        QSqlQuery q(TDm::instance().IdbCorvex());
        q.prepare(QStringLiteral("SELECT Valor_Parg FROM TabReParg WHERE Modul_Parg = 'CERT' AND Codig_Parg = ?"
                                 " AND Empre_Parg = ?"));
        q.addBindValue(u(codigo));
        q.addBindValue(empresa);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

    // Optional so it can be built in SetUp only after the base check passes, and destroyed in
    // TearDown.
    std::optional<ConfiguracaoTemporaria> configuracao;
    TCertificadoDigitalDAO dao;
    TCertificadoProcuradorDao procurador;
};

struct CasoCertificado
{
    const char *nome;
    int empresa;
    TTipoCertificado modelo;
    const char *pfx;
    const char *serie;
    const char *senha;
    const char *inscricao;
    bool procurador;
    bool aviso; // the password could not be read back
};

class CertificadoDaEmpresa : public Certificados, public testing::WithParamInterface<CasoCertificado> {};

TEST_P(CertificadoDaEmpresa, ObtemOCertificadoQueAssina)
{
    const CasoCertificado &caso = GetParam();
    const rCertificadoDigital c = dao.Obter(caso.empresa);
    EXPECT_EQ(c.Modelo, caso.modelo);
    EXPECT_EQ(c.ArquivoPFX, u(caso.pfx));
    EXPECT_EQ(c.NumeroSerie, u(caso.serie));
    EXPECT_EQ(c.Senha, u(caso.senha));
    EXPECT_EQ(c.NumeroInscricao, u(caso.inscricao));
    EXPECT_EQ(dao.IsProcurador(caso.empresa), caso.procurador);
    // Exactly one message is expected when the password cannot be read, none otherwise; all
    // messages are printed on failure.
    EXPECT_EQ(mensagens.textos.size(), caso.aviso ? 1 : 0) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// Company 4 takes everything from company 0. Company 5 takes serial S5 from its own parameter but
// password and inscription from company 0, so fields fall back one by one. Company 8's tampered
// password comes back empty with one message. Companies 6 and 99 give an undefined, empty
// certificate.
INSTANTIATE_TEST_SUITE_P(
    Empresas, CertificadoDaEmpresa,
    testing::Values(
        CasoCertificado{"A1DaEmpresaComCnpj", 1, TTipoCertificado::A1, "/certs/empresa1.pfx", "0A1B", "senha'1",
                        "11222333000181", false, false},
        CasoCertificado{"A3DaEmpresaSemCnpjUsaCpf", 2, TTipoCertificado::A3, "", "SERIE2", "", "52998224725", false,
                        false},
        CasoCertificado{"ProcuradorProprio", 3, TTipoCertificado::A1, "/p/proc3.pfx", "S3", "pin'3", "11222333000181",
                        true, false},
        CasoCertificado{"ProcuradorDaEmpresaZero", 4, TTipoCertificado::A3, "", "S0", "pin0", "52998224725", true,
                        false},
        CasoCertificado{"ProcuradorValorAValor", 5, TTipoCertificado::A3, "", "S5", "pin0", "52998224725", true, false},
        CasoCertificado{"SenhaAntigaEmClaro", 7, TTipoCertificado::A3, "", "S0", "senha'7", "52998224725", true, false},
        CasoCertificado{"SenhaAdulteradaNaoELida", 8, TTipoCertificado::A3, "", "S0", "", "52998224725", true, true},
        CasoCertificado{"SemComplemento", 6, TTipoCertificado::NaoDefinido, "", "", "", "", false, false},
        CasoCertificado{"EmpresaInexistente", 99, TTipoCertificado::NaoDefinido, "", "", "", "", false, false}),
    [](const testing::TestParamInfo<CasoCertificado> &info) { return std::string(info.param.nome); });

TEST_F(Certificados, SenhaDoProcuradorGuardadaProtegida)
{
    // Both the company-3 and company-0 proxy passwords under code "03" must be stored protected
    // and must not contain the plain text.
    for (const auto &[empresa, senha] : {std::pair{3, "pin'3"}, std::pair{0, "pin0"}}) {
        const QString guardado = fValorGuardado(empresa, "03");
        EXPECT_TRUE(TProtecaoDados::fProtegido(guardado)) << guardado.toStdString();
        EXPECT_FALSE(guardado.contains(u(senha)));
    }
    // The serial under "02" is stored in clear, and "00" holds "1", the model given to fGravar for
    // company 3.
    EXPECT_EQ(fValorGuardado(3, "02"), u("S3"));
    EXPECT_EQ(fValorGuardado(3, "00"), u("1"));
}

TEST_F(Certificados, ObterCertificadosDoProcurador)
{
    rCertificados c;
    // Takes the company code as text; nTipoCertificado 1 matches the A1 model of the proxy record.
    pObterCertificados(u("3"), c);
    EXPECT_EQ(c.nTipoCertificado, 1);
    EXPECT_EQ(c.cArquivoPFX, u("/p/proc3.pfx"));
    EXPECT_EQ(c.cNumeroSerie, u("S3"));
    EXPECT_EQ(c.cSenha, u("pin'3"));
    EXPECT_EQ(c.cNumeroInscricao, u("11222333000181"));

    // A model that is not a number reads as 0.
    ASSERT_TRUE(fParametro(u("CERT"), u("00"), 5, u("x")));
    rCertificados d;
    // A padded code is accepted. Serial S5 still comes from company 5 and the password from
    // company 0, with no warning.
    pObterCertificados(u(" 5 "), d);
    EXPECT_EQ(d.nTipoCertificado, 0);
    EXPECT_EQ(d.cNumeroSerie, u("S5"));
    EXPECT_EQ(d.cSenha, u("pin0"));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

TEST_F(Certificados, ParametrosDoProcuradorPorEmpresa)
{
    // A row of another module for company 3, which the delete below must not touch.
    ASSERT_TRUE(fParametro(u("EXML"), u("01"), 3, u("1")));
    EXPECT_TRUE(procurador.fExisteRegistroParametro(3));
    EXPECT_TRUE(procurador.fExisteRegistroParametro(0));
    // Company 4 has no proxy rows of its own, so it reports none even though it signs with company
    // 0's.
    EXPECT_FALSE(procurador.fExisteRegistroParametro(4));

    ASSERT_TRUE(procurador.fExcluirParametro(3));
    EXPECT_FALSE(procurador.fExisteRegistroParametro(3));
    // Only the company's proxy rows go: other modules and company 0 stay.
    EXPECT_EQ(fValorGuardado(0, "02"), u("S0"));
    // The 9 remaining rows are company 0's five, one each for companies 5, 7 and 8, and the EXML
    // row.
    EXPECT_EQ(TBancoTeste::instancia().fContar(u("TabReParg")), 5 + 1 + 1 + 1 + 1);
    // With its own rows gone, company 3 falls back to company 0's serial and password.
    const rCertificadoDigital c = dao.Obter(3);
    EXPECT_EQ(c.NumeroSerie, u("S0"));
    EXPECT_EQ(c.Senha, u("pin0"));
}

TEST_F(Certificados, ModeloDeTodasAsEmpresas)
{
    // Switching every company to proxy makes companies 1 to 3 proxies.
    ASSERT_TRUE(procurador.AlterarModeloCertificadoTodasEmpresas(TTipoCertificado::Procurador));
    for (int empresa : {1, 2, 3})
        EXPECT_TRUE(dao.IsProcurador(empresa)) << empresa;
    EXPECT_EQ(dao.Obter(1).NumeroSerie, u("S0")) << "company 1 now signs with the proxy of company 0";
    ASSERT_TRUE(procurador.AlterarModeloCertificadoTodasEmpresas(TTipoCertificado::A1));
    EXPECT_EQ(dao.Obter(1).Modelo, TTipoCertificado::A1);
    // Back on A1, company 1 signs with its own serial again, so its own certificate data survived
    // the switch.
    EXPECT_EQ(dao.Obter(1).NumeroSerie, u("0A1B"));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

TEST_F(Certificados, GravarProcuradorQueFalhaNaoDeixaMeioCertificado)
{
    // A serial longer than the column: the five rows go together or not at all.
    EXPECT_FALSE(procurador.fGravar(3, {2, QString(), QString(1001, QLatin1Char('9')), u("novo"), u("1")}));
    // The model row written before the failing one still holds the old value, and the old password
    // still reads back.
    EXPECT_EQ(fValorGuardado(3, "00"), u("1"));
    EXPECT_EQ(dao.Obter(3).Senha, u("pin'3"));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << "proxy-certificate failures are told by the windows";
}

} // namespace
