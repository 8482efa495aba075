// The rules of the users window without the window, over the run's Firebird database:
// who opens whom, the checks of a password change (compared scrambled), the supervisor
// flag only where it may change, and deleting only users who are not logged in.

#include "ErpBancoTeste.h"

#include "common/SegredosSistema.h"
#include "erp/Embaralhar.h"
#include "erp/RegrasUsuario.h"
#include "erp/TUsuarioDAO.h"
#include "support/QStringGTest.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal. The accented refusal messages need it to compare equal.
QString u(const char *t) { return QString::fromUtf8(t); }

using TCampo = TRegrasUsuario::TCampo;

// ANA and the supervisor CHEFE are logged in; BIA is not; DUDA is logged in elsewhere.
class RegrasUsuario : public TTesteErp
{
protected:
    // The scrambling key is stored before the rows that fEmbaralhar fills. Each password is the
    // first three letters of the name plus "123", so ANA gets ANA123 and CHEFE gets CHE123.
    // Acess_User "S" marks the supervisor, and Logon_User "S" marks a logged-in user.
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento, QStringLiteral("QWERTYUIOP")));
        for (const auto &[nome, acesso, logado] : {std::tuple{"ANA", "N", "S"}, std::tuple{"CHEFE", "S", "S"},
                                                   std::tuple{"BIA", "N", "N"}, std::tuple{"DUDA", "N", "S"}})
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Senha_User, Acess_User, Logon_User)"
                                                 " VALUES (?, ?, ?, ?)"),
                                  {u(nome), fEmbaralhar(u(nome).left(3) + QStringLiteral("123")), u(acesso), u(logado)}));
    }
    // A failed read is an EXPECT, not an ASSERT, so the calling test goes on. A missing user is
    // marked by the DESCR_USER "<ausente>", which the tests compare against.
    static TTabReUser fLinha(const QString &nome)
    {
        TTabReUser linha;
        bool existe = false;
        EXPECT_TRUE(TUsuarioDAO().fLer(nome, linha, existe));
        if (!existe)
            linha.DESCR_USER = QStringLiteral("<ausente>");
        return linha;
    }
};

// logado is the user the rules run as, usuario is the name as typed, and novo and supervisor are
// the flags expected on the opened user.
struct TCasoAbrir
{
    const char *nome;
    const char *logado;
    const char *usuario;
    const char *mensagem; // "" = opened
    bool novo;
    bool supervisor;
};

class AbrirUsuario : public RegrasUsuario, public ::testing::WithParamInterface<TCasoAbrir>
{
};

// The user opens exactly when no message is expected. The name comes back trimmed and uppercased
// (" ana " becomes "ANA"), and every refusal points at the user field.
TEST_P(AbrirUsuario, QuemAbreQuem)
{
    const TCasoAbrir &caso = GetParam();
    const TRegrasUsuario regras(u(caso.logado));
    TRegrasUsuario::TRecusa recusa;
    const auto aberto = regras.fAbrir(u(caso.usuario), &recusa);
    ASSERT_EQ(aberto.has_value(), !*caso.mensagem) << recusa.Mensagem.toStdString();
    if (aberto) {
        EXPECT_EQ(aberto->Nome, u(caso.usuario).trimmed().toUpper());
        EXPECT_EQ(aberto->Novo, caso.novo);
        EXPECT_EQ(aberto->Supervisor, caso.supervisor);
    } else {
        EXPECT_EQ(recusa.Mensagem, u(caso.mensagem));
        EXPECT_EQ(recusa.Campo, TCampo::Usuario);
    }
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// ANA may open only herself, even when the name is typed in lowercase. CHEFE opens others and new
// names, and gets Supervisor true only when opening himself. A user logged in elsewhere is
// refused, even to a supervisor.
INSTANTIATE_TEST_SUITE_P(
    Casos, AbrirUsuario,
    ::testing::Values(TCasoAbrir{"EmBranco", "CHEFE", "  ", "Informe o Usuário !", false, false},
                      TCasoAbrir{"OProprio", "ANA", " ana ", "", false, false},
                      TCasoAbrir{"OutroSemSerSupervisor", "ANA", "BIA",
                                 "Operação não permitida. Usuário deve ser supervisor !", false, false},
                      TCasoAbrir{"NovoSemSerSupervisor", "ANA", "ZECA",
                                 "Operação não permitida. Usuário deve ser supervisor !", false, false},
                      TCasoAbrir{"SupervisorAbreOutro", "CHEFE", "BIA", "", false, false},
                      TCasoAbrir{"SupervisorAbreNovo", "CHEFE", "O'BRIEN", "", true, false},
                      TCasoAbrir{"SupervisorASiMesmoLogado", "CHEFE", "CHEFE", "", false, true},
                      TCasoAbrir{"OutroLogado", "CHEFE", "DUDA", "Operação não permitida. Usuário logado !", false,
                                 false}),
    [](const ::testing::TestParamInfo<TCasoAbrir> &info) { return std::string(info.param.nome); });

// senhaFinal and acessoFinal are checked after every attempt, whether saved or refused. A refusal
// must leave the stored row unchanged.
struct TCasoGravar
{
    const char *nome;
    const char *logado;
    const char *usuario;
    const char *senhaAtual;
    const char *novaSenha;
    const char *confirmacao;
    bool supervisor;
    const char *mensagem;   // "" = saved
    TCampo campo;
    const char *senhaFinal; // the password stored afterwards, in clear
    const char *acessoFinal;
};

class GravarUsuario : public RegrasUsuario, public ::testing::WithParamInterface<TCasoGravar>
{
};

// Opens the user as the given login, then saves the current, new and confirmed passwords with the
// requested supervisor flag. The stored password is checked against the scrambled expected text,
// trimmed because SENHA_USER is a trimmed field.
TEST_P(GravarUsuario, ConfereEGravaSoOQuePode)
{
    const TCasoGravar &caso = GetParam();
    const TRegrasUsuario regras(u(caso.logado));
    TRegrasUsuario::TRecusa recusa;
    const auto aberto = regras.fAbrir(u(caso.usuario), &recusa);
    ASSERT_TRUE(aberto.has_value()) << recusa.Mensagem.toStdString();
    TRegrasUsuario::TGravacao gravacao{u(caso.senhaAtual), u(caso.novaSenha), u(caso.confirmacao), caso.supervisor};
    const bool gravou = regras.fGravar(*aberto, gravacao, &recusa);
    EXPECT_EQ(gravou, !*caso.mensagem);
    if (!gravou) {
        EXPECT_EQ(recusa.Mensagem, u(caso.mensagem));
        EXPECT_EQ(recusa.Campo, caso.campo);
    }
    const TTabReUser linha = fLinha(u(caso.usuario));
    EXPECT_EQ(linha.SENHA_USER.valor(), fEmbaralhar(u(caso.senhaFinal)).trimmed());
    EXPECT_EQ(linha.ACESS_USER.valor(), u(caso.acessoFinal));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// New passwords need 6 characters: NOVA1 is refused. All-empty password fields save without
// changing the password. ANA cannot grant herself supervisor, and CHEFE cannot drop his own. CHEFE
// may set BIA's password without the current one and grant S, but a wrong current password is
// refused even for him.
INSTANTIATE_TEST_SUITE_P(
    Casos, GravarUsuario,
    ::testing::Values(
        TCasoGravar{"PropriaSenhaTrocada", "ANA", "ANA", "ANA123", "NOVA12", "NOVA12", false, "", TCampo::Usuario,
                    "NOVA12", "N"},
        TCasoGravar{"PropriaSemASenhaAtual", "ANA", "ANA", "", "NOVA12", "NOVA12", false, "Senha Atual inválida !",
                    TCampo::SenhaAtual, "ANA123", "N"},
        TCasoGravar{"PropriaComSenhaAtualErrada", "ANA", "ANA", "ANA124", "NOVA12", "NOVA12", false,
                    "Senha Atual inválida !", TCampo::SenhaAtual, "ANA123", "N"},
        TCasoGravar{"NovaSenhaCurta", "ANA", "ANA", "ANA123", "NOVA1", "NOVA1", false,
                    "Informe a Nova Senha com 6 caracteres !", TCampo::NovaSenha, "ANA123", "N"},
        TCasoGravar{"ConfirmacaoDiferente", "ANA", "ANA", "ANA123", "NOVA12", "NOVA13", false,
                    "Erro na confirmação da senha !", TCampo::Confirmacao, "ANA123", "N"},
        TCasoGravar{"NaoSeFazSupervisor", "ANA", "ANA", "", "", "", true, "", TCampo::Usuario, "ANA123", "N"},
        TCasoGravar{"SupervisorNaoSeDesfaz", "CHEFE", "CHEFE", "", "", "", false, "", TCampo::Usuario, "CHE123", "S"},
        TCasoGravar{"SupervisorTrocaSenhaDeOutroSemAAtual", "CHEFE", "BIA", "", "BIA999", "BIA999", true, "",
                    TCampo::Usuario, "BIA999", "S"},
        TCasoGravar{"SupervisorComSenhaAtualErradaDeOutro", "CHEFE", "BIA", "XXX123", "BIA999", "BIA999", false,
                    "Senha Atual inválida !", TCampo::SenhaAtual, "BIA123", "N"},
        TCasoGravar{"SupervisorCriaUsuario", "CHEFE", "O'BRIEN", "", "OBR123", "OBR123", false, "", TCampo::Usuario,
                    "OBR123", "N"}),
    [](const ::testing::TestParamInfo<TCasoGravar> &info) { return std::string(info.param.nome); });

// The logged-in CHEFE cannot be deleted, and the refusal points at the current-password field. An
// unsaved new user returns false with no message, and BIA, not logged in, is deleted.
TEST_F(RegrasUsuario, ExcluiSoQuemNaoEstaLogado)
{
    const TRegrasUsuario regras(QStringLiteral("CHEFE"));
    TRegrasUsuario::TRecusa recusa;
    const auto chefe = regras.fAbrir(QStringLiteral("CHEFE"), &recusa);
    ASSERT_TRUE(chefe.has_value());
    EXPECT_FALSE(regras.fExcluir(*chefe, &recusa));
    EXPECT_EQ(recusa.Mensagem, u("Operação não permitida. Usuário logado !"));
    EXPECT_EQ(recusa.Campo, TCampo::SenhaAtual);
    EXPECT_EQ(fLinha(QStringLiteral("CHEFE")).DESCR_USER, QStringLiteral("CHEFE"));

    const auto novo = regras.fAbrir(QStringLiteral("ZECA"), &recusa);
    ASSERT_TRUE(novo.has_value());
    // The refusal is cleared, so the empty-message check covers only this delete and not the
    // earlier refusal.
    recusa = {};
    EXPECT_FALSE(regras.fExcluir(*novo, &recusa)) << "a user not yet saved has nothing to delete";
    EXPECT_TRUE(recusa.Mensagem.isEmpty());

    const auto bia = regras.fAbrir(QStringLiteral("BIA"), &recusa);
    ASSERT_TRUE(bia.has_value());
    EXPECT_TRUE(regras.fExcluir(*bia, &recusa)) << recusa.Mensagem.toStdString();
    EXPECT_EQ(fLinha(QStringLiteral("BIA")).DESCR_USER, QStringLiteral("<ausente>"));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

} // namespace
