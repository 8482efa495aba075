// The login of the system over the run's Firebird database, as the login window, its
// login again after a Logout and the command line run it: the saved period, the typed
// password against the scrambled one, and the saved company or group.

#include "ErpBancoTeste.h"

#include "common/SegredosSistema.h"
#include "erp/Embaralhar.h"
#include "erp/LoginUsuario.h"
#include "support/QStringGTest.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

// The plain password of every seeded user; it is stored scrambled by fUsuario.
const QString Senha = QStringLiteral("ABC123");

class LoginUsuario : public TTesteErp
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        // The key must be written before any fUsuario, since fEmbaralhar(Senha) reads it to
        // scramble the stored password.
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento, QStringLiteral("QWERTYUIOP")));
        // Company 12 carries a quote and an accent, and group 7 is the one the group cases look
        // up.
        ASSERT_TRUE(fEmpresa(12, u("Padaria D'Ávila"), QStringLiteral("45997418000153")));
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiGruc (Codig_Gruc, Descr_Gruc) VALUES (7, 'GRUPO SUL')")));
    }
    // Inserts a user with the scrambled password, the given access flag, processing type, company
    // or group code and saved period.
    static bool fUsuario(const QString &nome, const QString &acesso, const QString &processamento, int empresa,
                         const QString &competencia)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Senha_User, Acess_User, Proce_User,"
                                        " Empre_User, Compe_User, Pagto_User, Impre_User, Logon_User)"
                                        " VALUES (?, ?, ?, ?, ?, ?, 0, '2', 'N')"),
                         {nome, fEmbaralhar(Senha), acesso, processamento, empresa, competencia});
    }
    // Expected period whenever the saved one is blank or refused.
    static QString fMesCorrente() { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }
};

struct TCasoPeriodo
{
    const char *nome;
    const char *salvo;
    const char *esperado; // nullptr: the current month
    bool recusado;
};

class PeriodoSalvo : public LoginUsuario, public ::testing::WithParamInterface<TCasoPeriodo>
{
};

// A saved period that is no month of the calendar is refused with the work context's
// message; the user still gets in, on the current month, to choose a valid one.
TEST_P(PeriodoSalvo, ValidoEntraComoEstaOuRecusadoComAMensagem)
{
    const TCasoPeriodo &caso = GetParam();
    ASSERT_TRUE(fUsuario(QStringLiteral("BIA"), QStringLiteral("N"), QStringLiteral("1"), 12, u(caso.salvo)));
    const QString esperado = caso.esperado ? u(caso.esperado) : fMesCorrente();
    // Each case runs as a first login and again as a login again, since both paths read the saved
    // period.
    for (const bool reentrada : {false, true}) {
        SCOPED_TRACE(reentrada ? "login again" : "login");
        // Cleared per pass so each pass's messages are checked alone.
        mensagens.pLimpar();
        TLoginState estado;
        QString erro;
        // "bia " with a trailing space and lowercase "abc123" must still log BIA in against the
        // stored "ABC123".
        const bool entrou = reentrada ? TLoginUsuario::fReentrar(QStringLiteral("bia"), estado, &erro)
                                      : TLoginUsuario::fEntrar(QStringLiteral("bia "), QStringLiteral("abc123"), estado,
                                                               &erro);
        ASSERT_TRUE(entrou) << erro.toStdString();
        EXPECT_EQ(estado.UsuarioLogado, QStringLiteral("BIA"));
        EXPECT_EQ(estado.CompetenciaAtual, esperado);
        // Year and month are the first four and the next two characters of the period, e.g.
        // "201802" gives "2018" and "02".
        EXPECT_EQ(estado.AnoCompetencia, esperado.left(4));
        EXPECT_EQ(estado.MesCompetencia, esperado.mid(4, 2));
        EXPECT_EQ(mensagens.textos,
                  caso.recusado ? QStringList{u("Informe uma competência válida!")} : QStringList{});
    }
}

// A blank period falls to the current month with no message. Month 13, month 00, a four-digit
// value and letters in the month or year are refused with the message.
INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodoSalvo,
    ::testing::Values(TCasoPeriodo{"Valido", "201802", "201802", false},
                      TCasoPeriodo{"Dezembro", "202412", "202412", false},
                      TCasoPeriodo{"EmBrancoSemMensagem", "", nullptr, false},
                      TCasoPeriodo{"MesTreze", "201813", nullptr, true},
                      TCasoPeriodo{"MesZero", "201800", nullptr, true},
                      TCasoPeriodo{"SoOAno", "2018", nullptr, true},
                      TCasoPeriodo{"LetraNoMes", "20180A", nullptr, true},
                      TCasoPeriodo{"LetraNoAno", "201A05", nullptr, true}),
    [](const ::testing::TestParamInfo<TCasoPeriodo> &info) { return std::string(info.param.nome); });

struct TCasoEntrada
{
    const char *nome;
    const char *usuario;
    const char *senha; // nullptr: the login again, without a password
    const char *erro;  // "" = logged in
};

class Entrada : public LoginUsuario, public ::testing::WithParamInterface<TCasoEntrada>
{
};

TEST_P(Entrada, RecusasDeixamOEstadoComoEstava)
{
    const TCasoEntrada &caso = GetParam();
    ASSERT_TRUE(fUsuario(QStringLiteral("BIA"), QStringLiteral("N"), QStringLiteral("1"), 12, QStringLiteral("201802")));
    TLoginState estado;
    // Preset so a refused login can be seen to leave the state untouched.
    estado.UsuarioLogado = QStringLiteral("OUTRO");
    QString erro;
    const bool entrou = caso.senha ? TLoginUsuario::fEntrar(u(caso.usuario), u(caso.senha), estado, &erro)
                                   : TLoginUsuario::fReentrar(u(caso.usuario), estado, &erro);
    EXPECT_EQ(erro, u(caso.erro));
    // Success exactly when no error text is given.
    EXPECT_EQ(entrou, !*caso.erro);
    EXPECT_EQ(estado.UsuarioLogado, *caso.erro ? QStringLiteral("OUTRO") : QStringLiteral("BIA"));
}

// Passwords must have 6 characters. A blank user name is refused both with and without a password,
// and an unknown user is refused on a login again too.
INSTANTIATE_TEST_SUITE_P(
    Casos, Entrada,
    ::testing::Values(TCasoEntrada{"SenhaCerta", "BIA", "ABC123", ""},
                      TCasoEntrada{"SenhaErrada", "BIA", "ABC124", "Senha Inválida !"},
                      TCasoEntrada{"ReentradaSemSenha", "BIA", nullptr, ""},
                      TCasoEntrada{"SenhaCurta", "BIA", "ABC12", "Informe a senha com 6 caracteres !"},
                      TCasoEntrada{"UsuarioEmBranco", "  ", "ABC123", "Informe o usuário !"},
                      TCasoEntrada{"ReentradaEmBranco", "", nullptr, "Informe o usuário !"},
                      TCasoEntrada{"NaoCadastrado", "O'BRIEN", "ABC123", "Usuário não cadastrado !"},
                      TCasoEntrada{"ReentradaNaoCadastrado", "O'BRIEN", nullptr, "Usuário não cadastrado !"}),
    [](const ::testing::TestParamInfo<TCasoEntrada> &info) { return std::string(info.param.nome); });

struct TCasoContexto
{
    const char *nome;
    const char *acesso;
    const char *processamento;
    int codigo;
    int tipoEsperado;
    int empresaEsperada;
    bool semEmpresaLiberada;
    const char *razao;
    const char *grupo;
};

class ContextoSalvo : public LoginUsuario, public ::testing::WithParamInterface<TCasoContexto>
{
};

TEST_P(ContextoSalvo, EmpresaOuGrupoLidosParaOTitulo)
{
    const TCasoContexto &caso = GetParam();
    ASSERT_TRUE(fUsuario(QStringLiteral("BIA"), u(caso.acesso), u(caso.processamento), caso.codigo,
                         QStringLiteral("201802")));
    TLoginState estado;
    // Preset so the cases with nothing found show that Razao is cleared rather than left as it
    // was.
    TContextoSalvo contexto;
    contexto.Razao = QStringLiteral("<antes>");
    QString erro;
    ASSERT_TRUE(TLoginUsuario::fEntrar(QStringLiteral("BIA"), Senha, estado, &erro, &contexto)) << erro.toStdString();
    EXPECT_EQ(estado.TipoProcessamento, caso.tipoEsperado);
    EXPECT_EQ(estado.EmpresaAtual, caso.empresaEsperada);
    EXPECT_EQ(estado.SemEmpresaLiberada, caso.semEmpresaLiberada);
    // Encontrado holds when either a company name or a group description was read.
    EXPECT_EQ(contexto.Encontrado, *caso.razao || *caso.grupo);
    EXPECT_EQ(contexto.Razao, u(caso.razao));
    EXPECT_EQ(contexto.Cnpj, *caso.razao ? QStringLiteral("45997418000153") : QString());
    EXPECT_EQ(contexto.DescricaoGrupo, u(caso.grupo));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// Processing 1 reads company 12 and 3 reads group 7. For a missing company, a supervisor ("S")
// falls to type 5 and company 0, while a plain user keeps the code with SemEmpresaLiberada set; a
// missing group behaves the same. Type 5 and unknown type 7 both end as type 5 with company 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, ContextoSalvo,
    ::testing::Values(TCasoContexto{"Empresa", "N", "1", 12, 1, 12, false, "Padaria D'Ávila", ""},
                      TCasoContexto{"Grupo", "N", "3", 7, 3, 7, false, "", "GRUPO SUL"},
                      TCasoContexto{"EmpresaSumidaSupervisor", "S", "1", 99, 5, 0, false, "", ""},
                      TCasoContexto{"EmpresaSumidaUsuario", "N", "1", 99, 1, 99, true, "", ""},
                      TCasoContexto{"GrupoSumidoUsuario", "N", "3", 8, 3, 8, true, "", ""},
                      TCasoContexto{"TodasAsEmpresas", "N", "5", 12, 5, 0, false, "", ""},
                      TCasoContexto{"ProcessamentoDesconhecido", "N", "7", 12, 5, 0, false, "", ""}),
    [](const ::testing::TestParamInfo<TCasoContexto> &info) { return std::string(info.param.nome); });

} // namespace
