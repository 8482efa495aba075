// Users over the run's Firebird database: the user DAO with scrambled passwords, the
// environment of the logged user, and the company rights over the access lists.

#include "ErpBancoTeste.h"

#include "data/data_module.h"
#include "support/QStringGTest.h"
#include "common/SegredosSistema.h"
#include "erp/Ambiente.h"
#include "erp/Embaralhar.h"
#include "erp/Permissao.h"
#include "erp/TUsuarioDAO.h"

#include <gtest/gtest.h>

namespace {

// Reads a UTF-8 literal into a QString, so names and messages with "ç" or "ã" compare equal to the
// text the database and the DAO give back.
QString u(const char *t) { return QString::fromUtf8(t); }

// Fixture for the user DAO. It takes the database and the recorded messages (mensagens) from
// TTesteErp and holds one TUsuarioDAO for each test.
class Usuarios : public TTesteErp
{
protected:
    // Stops after a fatal failure in the base setup, so no key is written without a database.
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        // Stores the scrambling key among the system secrets before any password is scrambled. The
        // assert ends the test early when the key cannot be written.
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento, QStringLiteral("QWERTYUIOP")));
    }

    // Builds a user the way Gravar receives it, with the password already scrambled. An empty
    // password stays a null QString. The tests below expect Gravar to keep the stored password on
    // an update in that case, and to store an empty one on an insert.
    static TTabReUser fUsuario(const QString &nome, const QString &senha, const char *acesso)
    {
        TTabReUser usuario;
        usuario.DESCR_USER = nome;
        usuario.SENHA_USER = senha.isEmpty() ? QString() : fEmbaralhar(senha);
        usuario.ACESS_USER = QString::fromLatin1(acesso);
        return usuario;
    }

    // The user's row as the login reads it, through the ERP's procedure.
    static QSqlQuery &fLinhaPeloProcedimento(const QString &nome)
    {
        TDm &dm = TDm::instance();
        // EXPECT rather than ASSERT, because gtest's ASSERT_* can only be used in a function
        // returning void. The name is streamed so a failure shows which user was sought.
        EXPECT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {nome})) << nome.toStdString();
        // Returns a reference to the query held by the data module, not a copy. Each caller reads
        // its value at once, before another procedure is opened.
        return dm.IdsCorvex();
    }

    TUsuarioDAO dao;
};

TEST_F(Usuarios, NovoUsuarioComAspaGuardaSenhaEmbaralhadaENaoLogado)
{
    // The quote checks that name and password reach the database intact, not spliced into the
    // statement text. The "ç" checks that non-ASCII text survives the scramble.
    const QString senha = u("AB'C1ç");
    ASSERT_TRUE(dao.Gravar(fUsuario(u("D'ARC"), senha, "S")));
    QSqlQuery &linha = fLinhaPeloProcedimento(u("D'ARC"));
    const QString guardada = linha.value(QStringLiteral("SENHA_USER")).toString();
    EXPECT_NE(guardada, senha);
    EXPECT_EQ(guardada, fEmbaralhar(senha)) << "the login compares scrambled passwords";
    // Scrambling is undone by scrambling again: fEmbaralhar(fEmbaralhar("AB'C1ç")) gives back
    // "AB'C1ç".
    EXPECT_EQ(fEmbaralhar(guardada), senha);
    // A new user starts as not logged ("N"), although fUsuario never sets LOGON_USER.
    EXPECT_EQ(linha.value(QStringLiteral("LOGON_USER")).toString(), QStringLiteral("N"));

    // Obter is a second reader of the same row, next to the procedure the login uses.
    const auto lido = dao.Obter(u("D'ARC"));
    EXPECT_EQ(lido->DESCR_USER, u("D'ARC"));
    EXPECT_EQ(lido->ACESS_USER.valor(), QStringLiteral("S"));
    EXPECT_EQ(lido->LOGON_USER.valor(), QStringLiteral("N"));
    // The name is compared as a whole, never as a pattern.
    EXPECT_TRUE(dao.Obter(u("D'A%"))->DESCR_USER.isEmpty());
    // A prefix of the name finds nothing. Obter is dereferenced without a check, so a missing user
    // comes back as an object with an empty name.
    EXPECT_TRUE(dao.Obter(u("D"))->DESCR_USER.isEmpty());
    // The successful path must show no warning at all.
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// A save with a null password updates the existing row. Only the supervisor flag changes, and the
// scramble of "123456" stays. A later save that carries a password replaces it.
TEST_F(Usuarios, AlterarSemSenhaMudaSoOSupervisor)
{
    ASSERT_TRUE(dao.Gravar(fUsuario(u("O'BRIEN"), u("123456"), "N")));
    ASSERT_TRUE(dao.Gravar(fUsuario(u("O'BRIEN"), QString(), "S")));
    // Saving an existing name updates that row instead of adding a second one.
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReUser")), 1);
    EXPECT_EQ(fLinhaPeloProcedimento(u("O'BRIEN")).value(QStringLiteral("SENHA_USER")).toString(),
              fEmbaralhar(u("123456")));
    EXPECT_EQ(dao.Obter(u("O'BRIEN"))->ACESS_USER.valor(), QStringLiteral("S"));

    ASSERT_TRUE(dao.Gravar(fUsuario(u("O'BRIEN"), u("654321"), "S")));
    EXPECT_EQ(fLinhaPeloProcedimento(u("O'BRIEN")).value(QStringLiteral("SENHA_USER")).toString(),
              fEmbaralhar(u("654321")));
}

TEST_F(Usuarios, NovoUsuarioSemSenhaFicaComSenhaVazia)
{
    ASSERT_TRUE(dao.Gravar(fUsuario(u("NOVO"), QString(), "N")));
    // toString() turns SQL NULL into a null QString, and QString() compares equal to an empty
    // string. So this holds whether the column is NULL or ''.
    EXPECT_EQ(fLinhaPeloProcedimento(u("NOVO")).value(QStringLiteral("SENHA_USER")).toString(), QString());
}

TEST_F(Usuarios, ExcluirDeixaAListaDeAcesso)
{
    ASSERT_TRUE(dao.Gravar(fUsuario(u("D'ARC"), u("123456"), "N")));
    ASSERT_TRUE(dao.Gravar(fUsuario(u("OUTRO"), u("123456"), "N")));
    // Gives D'ARC an access-list row for company 1, written directly so the delete can be checked
    // against it.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES (?, 1)"), {u("D'ARC")}));
    ASSERT_TRUE(dao.Excluir(u("D'ARC")));
    EXPECT_TRUE(dao.Obter(u("D'ARC"))->DESCR_USER.isEmpty());
    EXPECT_EQ(dao.Obter(u("OUTRO"))->DESCR_USER, u("OUTRO"));
    // The access-list row outlives its user: Excluir removes only the TabReUser row.
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabREEusu")), 1);
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// One failing DAO call: the test name, the call expected to return false, and the warning expected
// as the last message.
struct CasoFalhaUsuario
{
    const char *nome;
    std::function<bool(const TUsuarioDAO &)> operacao;
    const char *mensagem;
};

// Reuses the Usuarios fixture, so the scrambling key is stored before each case.
class UsuariosFalha : public Usuarios, public testing::WithParamInterface<CasoFalhaUsuario> {};

TEST_P(UsuariosFalha, AvisaEDesfaz)
{
    ASSERT_TRUE(dao.Gravar(fUsuario(u("ANA"), u("123456"), "N")));
    // Drops any messages from the setup save, so only the failing call's messages are checked.
    mensagens.pLimpar();
    EXPECT_FALSE(GetParam().operacao(dao));
    ASSERT_FALSE(mensagens.textos.isEmpty());
    EXPECT_EQ(mensagens.textos.last(), u(GetParam().mensagem));
    // Nothing half written; the connection goes on.
    const auto ana = dao.Obter(u("ANA"));
    // ANA keeps "N" and no row is added. Obter answering at all shows the connection still works
    // after the failure.
    EXPECT_EQ(ana->ACESS_USER.valor(), QStringLiteral("N"));
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReUser")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UsuariosFalha,
    testing::Values(
        CasoFalhaUsuario{"IncluirComValorGrandeDemais",
                         [](const TUsuarioDAO &d) {
                             TTabReUser x;
                             x.DESCR_USER = QStringLiteral("BIA");
                             // A two-character access flag, which the case expects the database to
                             // reject as too large for the column.
                             x.ACESS_USER = QStringLiteral("SS");
                             return d.Gravar(x);
                         },
                         "Não foi possível inserir o registro"},
        CasoFalhaUsuario{"AlterarComValorGrandeDemais",
                         [](const TUsuarioDAO &d) {
                             TTabReUser x;
                             x.DESCR_USER = QStringLiteral("ANA");
                             x.ACESS_USER = QStringLiteral("SN");
                             // Calls fAlterar on the existing ANA, so the update path fails rather
                             // than the insert.
                             return d.fAlterar(x);
                         },
                         "Não foi possível alterar o registro"},
        CasoFalhaUsuario{"ExcluirComNomeGrandeDemais",
                         [](const TUsuarioDAO &d) { return d.Excluir(QStringLiteral("NOME-LONGO-DEMAIS")); },
                         "Não foi possível excluir o registro"}),
    [](const testing::TestParamInfo<CasoFalhaUsuario> &info) { return std::string(info.param.nome); });

// --- environment of the logged user -----------------------------------------------

struct CasoAmbiente
{
    const char *nome;
    QVariant impre; // IMPRE_USER of the logged user's row; invalid: no row at all
    const char *ambiente;
    const char *descricao;
};

class AmbienteDoUsuario : public TTesteErp, public testing::WithParamInterface<CasoAmbiente> {};

TEST_P(AmbienteDoUsuario, LidoDoBancoACadaChamada)
{
    // The logged name carries spaces, but the row is stored as "D'ARC", so the look-up must trim
    // it. The doubled quote in the SQL literal stores a single quote.
    login().UsuarioLogado = u(" D'ARC ");
    // The "SemLinha" case inserts no row at all.
    if (GetParam().impre.isValid()) {
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Impre_User, Acess_User)"
                                             " VALUES ('D''ARC', ?, 'N')"),
                              {GetParam().impre}));
    }
    // Only "1" gives production. Blank, NULL or no row all fall back to "2", restricted
    // production.
    EXPECT_EQ(fAmbienteUsuario(), u(GetParam().ambiente));
    EXPECT_EQ(fAmbienteNumero(), u(GetParam().ambiente));
    EXPECT_EQ(fDescricaoAmbiente(), u(GetParam().descricao));
    // Every call reads the database again.
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabReUser (Descr_User, Impre_User) VALUES ('D''ARC', '1')"
                                         " MATCHING (Descr_User)")));
    EXPECT_EQ(fAmbienteUsuario(), QStringLiteral("1"));
}

const char *Producao = "1 - Produção ( Ambiente Oficial )";
const char *Restrita = "2 - Produção Restrita ( Ambiente de Teste )";

INSTANTIATE_TEST_SUITE_P(
    Casos, AmbienteDoUsuario,
    testing::Values(CasoAmbiente{"Producao", QVariant(QStringLiteral("1")), "1", Producao},
                    CasoAmbiente{"Restrita", QVariant(QStringLiteral("2")), "2", Restrita},
                    CasoAmbiente{"EmBranco", QVariant(QStringLiteral(" ")), "2", Restrita},
                    CasoAmbiente{"Nulo", QVariant(QMetaType(QMetaType::QString)), "2", Restrita},
                    CasoAmbiente{"SemLinha", QVariant(), "2", Restrita}),
    [](const testing::TestParamInfo<CasoAmbiente> &info) { return std::string(info.param.nome); });

struct CasoObrigadas
{
    const char *nome;
    const char *impre;     // environment of the logged user
    QVariant parametro;    // "AMBI"/"01" of company 0; invalid: no row
    bool somenteObrigadas;
    const char *inicioValidade;
};

class SomenteObrigadas : public TTesteErp, public testing::WithParamInterface<CasoObrigadas> {};

TEST_P(SomenteObrigadas, PeloAmbienteOuPeloParametro)
{
    const CasoObrigadas &caso = GetParam();
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Impre_User) VALUES ('ANA', ?)"),
                          {u(caso.impre)}));
    if (caso.parametro.isValid()) {
        // Writes parameter AMBI/01 of company 0 only when the case has one.
        ASSERT_TRUE(fParametro(u("AMBI"), u("01"), 0, caso.parametro.toString()));
    }
    EXPECT_EQ(fSomenteObrigadas(), caso.somenteObrigadas);
    EXPECT_EQ(fIniValidPadrao(), u(caso.inicioValidade));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SomenteObrigadas,
    testing::Values(CasoObrigadas{"SemParametroSim", "2", QVariant(), true, "2016-01"},
                    CasoObrigadas{"ParametroSim", "1", QVariant(u("1")), true, "2016-01"},
                    CasoObrigadas{"ParametroNao", "2", QVariant(u("2")), false, "2016-01"},
                    CasoObrigadas{"ParametroEmBrancoSim", "2", QVariant(u(" ")), true, "2016-01"},
                    CasoObrigadas{"AmbienteZeroSempre", "0", QVariant(u("2")), true, "2018-01"}),
    [](const testing::TestParamInfo<CasoObrigadas> &info) { return std::string(info.param.nome); });

// --- rights over the access lists -----------------------------------------------

struct CasoPermissao
{
    const char *nome;
    const char *usuario;
    bool supervisor;
    const char *empresa;
    const char *tipo;
    bool esperado;
};

// Fixture for fTemPermissao. It creates companies 1 to 5, access lists for ANA, CAIO, D'ARC and
// EVA (BIA has none), and two company groups.
class Permissao : public TTesteErp, public testing::WithParamInterface<CasoPermissao>
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        // Company 9, used in EVA's list, is never created.
        for (int codigo = 1; codigo <= 5; ++codigo)
            ASSERT_TRUE(fEmpresa(codigo, QStringLiteral("EMPRESA %1").arg(codigo)));
        const QList<std::pair<const char *, QList<int>>> listas = {
            {"ANA", {1, 2, 3}}, {"CAIO", {1, 2}}, {"D'ARC", {1, 2, 3, 4, 5}},
            // Five rows, one of them of a company that no longer exists.
            {"EVA", {1, 2, 3, 4, 9}}};
        for (const auto &[usuario, empresas] : listas)
            for (int empresa : empresas)
                ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES (?, ?)"),
                                      {u(usuario), empresa}));
        // Group 10 holds companies 1, 2 and 3; group 20 holds 1, 2 and 4.
        const QList<std::pair<int, QList<int>>> grupos = {{10, {1, 2, 3}}, {20, {1, 2, 4}}};
        for (const auto &[grupo, empresas] : grupos)
            for (int empresa : empresas)
                ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREgrui (Grupo_Grui, Empre_Grui) VALUES (?, ?)"),
                                      {grupo, empresa}));
    }
};

TEST_P(Permissao, ConfereAListaDoUsuario)
{
    const CasoPermissao &caso = GetParam();
    login().UsuarioLogado = u(caso.usuario);
    login().AcessoTotal = caso.supervisor;
    // The supervisor flag and the logged name are the only login state this check reads here.
    EXPECT_EQ(fTemPermissao(u(caso.empresa), u(caso.tipo)), caso.esperado);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Permissao,
    testing::Values(
        CasoPermissao{"EmpresaDaLista", "ANA", false, "1", "EMPRESA", true},
        CasoPermissao{"CodigoComZerosEBrancos", "ANA", false, " 0003 ", "", true},
        CasoPermissao{"EmpresaForaDaLista", "ANA", false, "4", "EMPRESA", false},
        CasoPermissao{"TodasComTresDeCinco", "ANA", false, "0", "", false},
        CasoPermissao{"GrupoTodoLiberado", "ANA", false, "10", "GRUPO", true},
        CasoPermissao{"GrupoComEmpresaFaltando", "ANA", false, "20", "GRUPO", false},
        CasoPermissao{"GrupoDeTresComDuasLiberadas", "CAIO", false, "10", "GRUPO", false},
        CasoPermissao{"CodigoDeGrupoLidoComoEmpresa", "CAIO", false, "10", "EMPRESA", false},
        CasoPermissao{"TodasComTodasNaLista", "D'ARC", false, "0", "", true},
        CasoPermissao{"GrupoComTodasNaLista", "D'ARC", false, "20", "GRUPO", true},
        // Counting rows would let a deleted company stand in for company 5.
        CasoPermissao{"TodasComLinhaDeEmpresaApagada", "EVA", false, "0", "", false},
        CasoPermissao{"SemListaPodeTudo", "BIA", false, "4", "EMPRESA", true},
        CasoPermissao{"SemListaPodeTodas", "BIA", false, "0", "", true},
        CasoPermissao{"SemListaPodeGrupo", "BIA", false, "20", "GRUPO", true},
        CasoPermissao{"SupervisorPodeTudo", "ANA", true, "4", "EMPRESA", true},
        CasoPermissao{"SupervisorPodeTodas", "ANA", true, "0", "", true},
        // A name that only matches as a pattern has no list of its own.
        CasoPermissao{"NomeNaoEPadrao", "AN%", false, "4", "EMPRESA", true}),
    [](const testing::TestParamInfo<CasoPermissao> &info) { return std::string(info.param.nome); });

} // namespace
