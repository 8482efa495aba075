// The users window over the run's database: new users, changes of password, the
// supervisor rules, the logged user kept, and every refusal with nothing written.
#include "ApoioAdministracao.h"

#include "common/SegredosSistema.h"
#include "erp/Embaralhar.h"
#include "screens/administracao/TFrmUsuario.h"
#include "support/QStringGTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Turns UTF-8 literals into QString, since the captions and messages carry accented letters.
QString u(const char *t) { return QString::fromUtf8(t); }

class JanelaUsuarios : public TTesteJanelaAdministracao
{
protected:
    void SetUp() override
    {
        TTesteJanelaAdministracao::SetUp();
        // An ASSERT in the base setup returns only from that function, so this check stops the
        // rest of the setup when the base already failed.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento, QStringLiteral("QWERTYUIOP")));
    }

    // The user row is written straight to the table: an empty password is bound as a null QString,
    // any other is scrambled; acesso "S" marks a supervisor and logon "S" marks a logged user, as
    // the refusal cases show. An ASSERT failure here returns only from this helper.
    static void pUsuario(const QString &nome, const QString &senha, const char *acesso, const char *logon)
    {
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Senha_User, Acess_User, Logon_User)"
                                             " VALUES (?, ?, ?, ?)"),
                              {nome, senha.isEmpty() ? QString() : fEmbaralhar(senha), QString::fromLatin1(acesso),
                               QString::fromLatin1(logon)}));
    }
    // Gives the trimmed stored password, so trailing blanks don't affect comparisons, or "<sem
    // linha>" when the query fails or finds no user.
    static QString fSenhaGuardada(const QString &nome)
    {
        TErpDAO dao;
        auto q = dao.fCriarQuery();
        if (!dao.fAbrir(*q, QStringLiteral("SELECT Senha_User FROM TabReUser WHERE Descr_User = ?"), {nome})
            || !q->next())
            return QStringLiteral("<sem linha>");
        return q->value(0).toString().trimmed();
    }
    // Same lookup as fSenhaGuardada, for the access column, with the same "<sem linha>" result on
    // a miss.
    static QString fAcesso(const QString &nome)
    {
        TErpDAO dao;
        auto q = dao.fCriarQuery();
        if (!dao.fAbrir(*q, QStringLiteral("SELECT Acess_User FROM TabReUser WHERE Descr_User = ?"), {nome})
            || !q->next())
            return QStringLiteral("<sem linha>");
        return q->value(0).toString().trimmed();
    }

    // The window of the logged user ANA, shown, and its controls.
    struct Tela
    {
        std::unique_ptr<TFrmUsuario> janela;
        QLineEdit *usuario = nullptr, *atual = nullptr, *nova = nullptr, *confirmacao = nullptr;
        QCheckBox *supervisor = nullptr;
        QPushButton *consultar = nullptr, *excluir = nullptr, *cancelar = nullptr, *gravar = nullptr, *help = nullptr;
    };
    // Both callbacks go to the window's constructor: consulta supplies the name chosen in
    // "Consultar", and ajuda runs when "Help" is pressed. Both are empty when a test passes
    // neither.
    Tela fAbrir(std::function<QString()> consulta = {}, std::function<void()> ajuda = {})
    {
        Tela t;
        t.janela = std::make_unique<TFrmUsuario>(nullptr, std::move(consulta), std::move(ajuda));
        pMostrar(t.janela.get());
        QWidget *j = t.janela.get();
        t.usuario = fControle<QLineEdit>(j, u("Usuário"));
        t.atual = fControle<QLineEdit>(j, u("Senha Atual"));
        t.nova = fControle<QLineEdit>(j, u("Nova Senha"));
        t.confirmacao = fControle<QLineEdit>(j, u("Confirmação"));
        t.supervisor = fControle<QCheckBox>(j, u("Supervisor"));
        t.consultar = fControle<QPushButton>(j, u("Consultar"));
        t.excluir = fControle<QPushButton>(j, u("Excluir"));
        t.cancelar = fControle<QPushButton>(j, u("Cancelar"));
        t.gravar = fControle<QPushButton>(j, u("Gravar"));
        t.help = fControle<QPushButton>(j, u("Help"));
        return t;
    }
    // Clears the box with select-all and Backspace, then types the name and presses Enter, so the
    // window reacts as it would to typing; the box upper-cases letters, so "o'brien" arrives as
    // O'BRIEN.
    void pAbrirUsuario(Tela &t, const QString &nome)
    {
        t.usuario->setFocus();
        t.usuario->selectAll();
        QTest::keyClick(t.usuario, Qt::Key_Backspace);
        QTest::keyClicks(t.usuario, nome);
        pEnter(t.usuario);
    }
};

TEST_F(JanelaUsuarios, AbreComOUsuarioLogadoEControlesNomeados)
{
    pUsuario(u("ANA"), u("ANA123"), "S", "S");
    Tela t = fAbrir();
    EXPECT_EQ(t.janela->windowTitle(), u("Usuários"));
    EXPECT_EQ(t.usuario->text(), u("ANA"));
    // The name takes up to 10 characters, each password up to 6.
    EXPECT_EQ(t.usuario->maxLength(), 10);
    for (QLineEdit *senha : {t.atual, t.nova, t.confirmacao}) {
        EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
        EXPECT_EQ(senha->maxLength(), 6);
        EXPECT_FALSE(senha->isEnabled());
    }
    EXPECT_EQ(t.usuario->toolTip(), u("Descrição do Usuário"));
    EXPECT_EQ(t.atual->toolTip(), u("Senha atual do usuário."));
    EXPECT_EQ(t.nova->toolTip(), u("Nova senha do usuário."));
    EXPECT_EQ(t.confirmacao->toolTip(), u("Confirmação da nova senha."));
    EXPECT_TRUE(t.consultar->isEnabled());
    EXPECT_FALSE(t.gravar->isEnabled());
    EXPECT_FALSE(t.excluir->isEnabled());
    pConferirNomes(t.janela.get());

    // Entering a box shows its hint in the status bar; the name is typed in upper case.
    auto *barra = t.janela->findChild<QStatusBar *>();
    ASSERT_NE(barra, nullptr);
    t.usuario->clear();
    pDigitar(t.usuario, u("bia"));
    EXPECT_EQ(t.usuario->text(), u("BIA"));
    EXPECT_EQ(barra->currentMessage(), u("Descrição do Usuário"));
}

TEST_F(JanelaUsuarios, SupervisorCriaUsuarioRecusandoSenhaCurtaEConfirmacaoErrada)
{
    pUsuario(u("ANA"), u("ANA123"), "S", "S");
    Tela t = fAbrir();
    pAbrirUsuario(t, u("o'brien"));
    // The window states these tests read: 0 idle, 2 for a name that is not stored (a new user), 3
    // for a stored user.
    EXPECT_EQ(t.janela->fEstado(), 2);
    EXPECT_FALSE(t.atual->isEnabled()) << "a new user has no current password";
    EXPECT_TRUE(t.supervisor->isEnabled());
    EXPECT_FALSE(t.excluir->isEnabled());
    EXPECT_FALSE(t.usuario->isEnabled());

    // "abc12" has 5 characters, one short of the 6 required, so the save is refused and focus goes
    // to "Nova Senha".
    pDigitar(t.nova, u("abc12"));
    pDigitar(t.confirmacao, u("abc12"));
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    EXPECT_EQ(mensagens.textos, QStringList{u("Informe a Nova Senha com 6 caracteres !")});
    EXPECT_TRUE(t.nova->hasFocus());
    // The one row is ANA's, so the refused save wrote nothing.
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReUser")), 1) << "nothing written on refusal";

    mensagens.pLimpar();
    t.nova->clear();
    pDigitar(t.nova, u("abc123"));
    t.confirmacao->clear();
    pDigitar(t.confirmacao, u("abc124"));
    pEnter(t.confirmacao); // Enter in the confirmation presses "Gravar"
    EXPECT_EQ(mensagens.textos, QStringList{u("Erro na confirmação da senha !")});
    EXPECT_TRUE(t.confirmacao->hasFocus());
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReUser")), 1);

    mensagens.pLimpar();
    t.confirmacao->clear();
    pDigitar(t.confirmacao, u("abc123"));
    // Ticking "Supervisor" before saving makes the new user's access "S".
    QTest::mouseClick(t.supervisor, Qt::LeftButton);
    pEnter(t.confirmacao);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    // Passwords are upper-cased as typed: "abc123" is stored scrambled as "ABC123".
    EXPECT_EQ(fSenhaGuardada(u("O'BRIEN")), fEmbaralhar(u("ABC123")));
    EXPECT_EQ(fAcesso(u("O'BRIEN")), u("S"));
    // Back to idle, ready for the next name.
    EXPECT_EQ(t.janela->fEstado(), 0);
    EXPECT_TRUE(t.usuario->isEnabled());
    EXPECT_FALSE(t.gravar->isEnabled());
    // The name with its quote is found again as it was stored.
    pAbrirUsuario(t, u("O'BRIEN"));
    EXPECT_EQ(t.janela->fEstado(), 3);
    EXPECT_TRUE(t.supervisor->isChecked());
}

// A name built from quotes is bound as text, so it matches no stored user and the window treats it
// as a new one.
TEST_F(JanelaUsuarios, NomeComAspasChegaAoBancoComoTexto)
{
    pUsuario(u("ANA"), u("ANA123"), "S", "S");
    pUsuario(u("BIA"), u("BIA123"), "N", "N");
    Tela t = fAbrir();
    // A name written to change the statement finds no one: it is a new user.
    pAbrirUsuario(t, u("X' OR '1'="));
    EXPECT_EQ(t.janela->fEstado(), 2);
    QTest::mouseClick(t.cancelar, Qt::LeftButton);
    EXPECT_EQ(t.janela->fEstado(), 0);
    EXPECT_TRUE(t.usuario->hasFocus());
    // Cancel leaves the table as it was, with only ANA and BIA.
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReUser")), 2);
}

TEST_F(JanelaUsuarios, TrocaDaPropriaSenhaPedeASenhaAtual)
{
    // ANA is logged but not a supervisor; she may still open her own record.
    pUsuario(u("ANA"), u("ANA123"), "N", "S");
    Tela t = fAbrir();
    pAbrirUsuario(t, u("ANA"));
    ASSERT_EQ(t.janela->fEstado(), 3);
    EXPECT_TRUE(t.atual->isEnabled());
    EXPECT_FALSE(t.supervisor->isEnabled()) << "no one makes themselves a supervisor";

    // A new password without the current one, then with a wrong one: refused.
    pDigitar(t.nova, u("NOVA12"));
    pDigitar(t.confirmacao, u("NOVA12"));
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    pDigitar(t.atual, u("ERRADA"));
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    // Each of the two refusals, blank current password and then wrong one, gives the same message,
    // and the stored password stays ANA123.
    EXPECT_EQ(mensagens.textos, (QStringList{u("Senha Atual inválida !"), u("Senha Atual inválida !")}));
    EXPECT_TRUE(t.atual->hasFocus());
    EXPECT_EQ(fSenhaGuardada(u("ANA")), fEmbaralhar(u("ANA123")));

    mensagens.pLimpar();
    t.atual->clear();
    // Lower case works because the box upper-cases it, giving "ANA123".
    pDigitar(t.atual, u("ana123"));
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fSenhaGuardada(u("ANA")), fEmbaralhar(u("NOVA12")));
    EXPECT_EQ(fAcesso(u("ANA")), u("N"));
}

// With all three password boxes blank, a supervisor's save changes only the access flag and leaves
// BIA's password as stored.
TEST_F(JanelaUsuarios, SupervisorMudaSoOSupervisorComSenhasEmBranco)
{
    pUsuario(u("ANA"), u("ANA123"), "S", "S");
    pUsuario(u("BIA"), u("BIA123"), "N", "N");
    Tela t = fAbrir();
    pAbrirUsuario(t, u("BIA"));
    ASSERT_EQ(t.janela->fEstado(), 3);
    EXPECT_TRUE(t.supervisor->isEnabled());
    EXPECT_FALSE(t.supervisor->isChecked());
    QTest::mouseClick(t.supervisor, Qt::LeftButton);
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fAcesso(u("BIA")), u("S"));
    EXPECT_EQ(fSenhaGuardada(u("BIA")), fEmbaralhar(u("BIA123")));
}

// acessoAna is ANA's access flag, nome is typed into the name box, and mensagem is the single
// warning expected.
struct CasoRecusa
{
    const char *acessoAna;
    const char *nome;
    const char *mensagem;
};

void PrintTo(const CasoRecusa &caso, std::ostream *saida)
{
    *saida << "\"" << caso.nome << "\" (ANA " << caso.acessoAna << ")";
}

class RecusasDoNome : public JanelaUsuarios, public ::testing::WithParamInterface<CasoRecusa>
{
};

// ANA and BIA are both logged, CAIO is not: an empty name is refused; a non-supervisor may open
// neither another user nor a new one; a supervisor may not open another logged user. Each refusal
// leaves one warning, the idle state and focus on the name.
TEST_P(RecusasDoNome, MensagemEFocoNoNome)
{
    pUsuario(u("ANA"), u("ANA123"), GetParam().acessoAna, "S");
    pUsuario(u("BIA"), u("BIA123"), "N", "S");
    pUsuario(u("CAIO"), u("CAIO12"), "N", "N");
    Tela t = fAbrir();
    pAbrirUsuario(t, u(GetParam().nome));
    EXPECT_EQ(mensagens.textos, QStringList{u(GetParam().mensagem)});
    EXPECT_EQ(mensagens.tipos, QList<TTipoMensagem>{TTipoMensagem::Aviso});
    EXPECT_EQ(t.janela->fEstado(), 0);
    EXPECT_TRUE(t.usuario->isEnabled());
    EXPECT_TRUE(t.usuario->hasFocus());
    EXPECT_FALSE(t.gravar->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Nomes, RecusasDoNome,
    ::testing::Values(CasoRecusa{"S", "", "Informe o Usuário !"},
                      CasoRecusa{"N", "CAIO", "Operação não permitida. Usuário deve ser supervisor !"},
                      CasoRecusa{"N", "NOVO", "Operação não permitida. Usuário deve ser supervisor !"},
                      CasoRecusa{"S", "BIA", "Operação não permitida. Usuário logado !"}));

TEST_F(JanelaUsuarios, UsuarioLogadoNaoEExcluidoEOutroSoComSim)
{
    pUsuario(u("ANA"), u("ANA123"), "S", "S");
    pUsuario(u("CAIO"), u("CAIO12"), "N", "N");
    Tela t = fAbrir();
    pAbrirUsuario(t, u("ANA"));
    ASSERT_TRUE(t.excluir->isEnabled());
    // The logged user is refused at once, before any confirmation question is asked, and her row
    // is kept.
    QTest::mouseClick(t.excluir, Qt::LeftButton);
    EXPECT_EQ(mensagens.textos, QStringList{u("Operação não permitida. Usuário logado !")});
    EXPECT_TRUE(mensagens.perguntas.isEmpty());
    EXPECT_EQ(fAcesso(u("ANA")), u("S"));

    mensagens.pLimpar();
    QTest::mouseClick(t.cancelar, Qt::LeftButton);
    pAbrirUsuario(t, u("CAIO"));
    QTest::mouseClick(t.excluir, Qt::LeftButton); // answered "Não"
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Tem certeza que deseja excluir este usuário ?")});
    EXPECT_EQ(fAcesso(u("CAIO")), u("N"));
    // The next confirmation is answered yes, so this click deletes CAIO and clears the name box.
    mensagens.pProximaResposta(true);
    QTest::mouseClick(t.excluir, Qt::LeftButton);
    EXPECT_EQ(fAcesso(u("CAIO")), u("<sem linha>"));
    EXPECT_EQ(t.usuario->text(), QString());
    EXPECT_EQ(t.janela->fEstado(), 0);
}

TEST_F(JanelaUsuarios, ConsultarAbreOEscolhidoEAjudaChamaAPagina)
{
    pUsuario(u("ANA"), u("ANA123"), "S", "S");
    pUsuario(u("CAIO"), u("CAIO12"), "N", "N");
    // Each "Consultar" takes the next answer: first an empty name (closed without a choice), then
    // CAIO.
    QStringList respostas = {QString(), u("CAIO")};
    int ajudas = 0;
    Tela t = fAbrir([&respostas] { return respostas.takeFirst(); }, [&ajudas] { ++ajudas; });
    // Closed without a choice: the window keeps its name.
    QTest::mouseClick(t.consultar, Qt::LeftButton);
    EXPECT_EQ(t.usuario->text(), u("ANA"));
    EXPECT_EQ(t.janela->fEstado(), 0);
    QTest::mouseClick(t.consultar, Qt::LeftButton);
    EXPECT_EQ(t.usuario->text(), u("CAIO"));
    EXPECT_EQ(t.janela->fEstado(), 3);
    // Opening a stored user through "Consultar" puts focus on "Senha Atual".
    EXPECT_TRUE(t.atual->hasFocus());
    QTest::mouseClick(t.help, Qt::LeftButton);
    EXPECT_EQ(ajudas, 1);
}

// A new user saved with blank passwords gets an empty stored password and access "N", since
// "Supervisor" was left unticked.
TEST_F(JanelaUsuarios, NovoUsuarioSemSenhaGuardaSenhaVazia)
{
    pUsuario(u("ANA"), u("ANA123"), "S", "S");
    Tela t = fAbrir();
    pAbrirUsuario(t, u("DINO"));
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fSenhaGuardada(u("DINO")), QString());
    EXPECT_EQ(fAcesso(u("DINO")), u("N"));
}

} // namespace
