// The login window over a real database: a login that fills the main window's title
// and status bar, each refusal with its message and field, the connection settings
// (user file first, then the system file), and the launch token at start only.

#include "screens/apoio/JanelasBancoTeste.h"

#include "erp/Ambiente.h"
#include "erp/TProtecaoDados.h"
#include "screens/comum/IJanelaPrincipal.h"
#include "screens/comum/TituloContexto.h"
#include "screens/login/TFrmAbertura.h"
#include "screens/principal/TmdiMenu.h"
#include "support/QStringGTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Builds a QString from UTF-8 text; used for the accented labels and messages and for joining the
// shown messages in failure output.
QString u(const char *t) { return QString::fromUtf8(t); }

// The launch token that TokenDeLancamentoEntraSoNoInicio writes to the secrets and passes, padded
// with spaces, as the first start-up argument.
const QString Token = QStringLiteral("0123456789abcdef0123456789ABCDEF");

// Fixture: every test starts on the emptied test database with company 12, user ANA and one system
// version row, and with the login window's first-entry flag set.
class Login : public TTesteJanelas
{
protected:
    void SetUp() override
    {
        TTesteJanelas::SetUp();
        // If the base set-up already failed fatally (for example no database), nothing is inserted
        // and the test stops there.
        if (HasFatalFailure())
            return;
        // The flag is static and outlives each test, so it is set again here;
        // TokenDeLancamentoEntraSoNoInicio shows a Logout clears it and that the launch token is
        // honoured only while it is set.
        TFrmAbertura::PrimeiraEntrada = true;
        pApontarBancoTeste();
        // Company 12 with the CNPJ that the title later shows as 12.345.678/0001-95.
        ASSERT_TRUE(fEmpresa(12, QStringLiteral("ACME LTDA"), QStringLiteral("12345678000195")));
        // ANA's saved company 12 and period 202405 become the session's on login; the flags "N"
        // and "1" give processing type 1 and no full access in the first test, while the
        // supervisor below uses "S".
        ASSERT_TRUE(fUsuario(QStringLiteral("ANA"), QStringLiteral("ABC123"), QStringLiteral("N"), QStringLiteral("1"), 12,
                             QStringLiteral("202405")));
        // The version row: 2650 appears as "02.650" both in the window title and in the "Versão
        // Banco" panel.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrSyst (Vsfol_Syst) VALUES (2650)")));
    }

    // Shows the window and waits until it is exposed and active so typed keys reach it; EXPECT
    // rather than ASSERT because a fatal assertion cannot return from a function with a value.
    // argumentos is the command line the window sees.
    std::unique_ptr<TFrmAbertura> fAbrir(TmdiMenu &menu, const QStringList &argumentos = {}, bool bMenu = false)
    {
        auto janela = std::make_unique<TFrmAbertura>(estado(), &menu, bMenu, argumentos);
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        return janela;
    }
    // Finds the line edit by its accessible name, clears it and types key by key, so the box's own
    // input handling (such as upper case) applies. A failed ASSERT here returns only from this
    // helper, and the caller goes on.
    static void pDigitar(QWidget *janela, const QString &campo, const QString &texto)
    {
        QLineEdit *caixa = fControle<QLineEdit>(janela, campo);
        ASSERT_NE(caixa, nullptr);
        caixa->clear();
        QTest::keyClicks(caixa, texto);
    }
};

TEST_F(Login, EnterNaSenhaEntraETituloEBarraDeStatusMostramOContexto)
{
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    // Before any login the title holds only the program and the database version.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("CORVEX Reinf 02.650"));
    pConferirNomesAcessiveis(janela.get());
    pDigitar(janela.get(), u("Usuário"), QStringLiteral("ana"));
    QLineEdit *senha = fControle<QLineEdit>(janela.get(), QStringLiteral("Senha"));
    ASSERT_NE(senha, nullptr);
    // The Return below goes to the password box, so this test covers logging in from that box's
    // Enter and not from a button.
    senha->setFocus();
    QTest::keyClicks(senha, QStringLiteral("abc123"));
    // Typed as "abc123", the box keeps "ABC123", which is the stored password, so lower case
    // typing still logs in.
    EXPECT_EQ(senha->text(), QStringLiteral("ABC123")) << "the password box keeps upper case";
    QTest::keyClick(senha, Qt::Key_Return);

    // On failure the shown messages are printed, since they say why the login was refused.
    ASSERT_TRUE(janela->fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    // A clean login shows no message at all; mensagens collects every message box text.
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(u(" | ")).toStdString();
    // The name was typed as "ana" and is stored in upper case.
    EXPECT_EQ(estado().UsuarioLogado, QStringLiteral("ANA"));
    EXPECT_EQ(estado().TipoProcessamento, 1);
    EXPECT_EQ(estado().EmpresaAtual, 12);
    EXPECT_EQ(estado().CompetenciaAtual, QStringLiteral("202405"));
    EXPECT_FALSE(estado().AcessoTotal);
    EXPECT_EQ(estado().FiltroEmpresas, QStringLiteral(" <> 0 "));
    // Traced: company 12 is padded to "0012", CNPJ 12345678000195 is formatted as
    // 12.345.678/0001-95, and period 202405 is shown as "Maio/2024".
    EXPECT_EQ(menu.windowTitle(), u("CORVEX Reinf 02.650 [ EMPRESA: 0012 - ACME LTDA ] [ CNPJ: 12.345.678/0001-95 ]"
                                     " [ COMPETÊNCIA: Maio/2024 ]"));
    // The test database folder, ending in "/", which the "Caminho" panel must show.
    const QString pasta = TBancoTeste::instancia().fPasta();
    EXPECT_EQ(menu.fPainel(IJanelaPrincipal::Servidor), QStringLiteral(" Servidor: LOCAL"));
    EXPECT_EQ(menu.fPainel(IJanelaPrincipal::Caminho), QStringLiteral(" Caminho: ") + pasta);
    EXPECT_EQ(menu.fPainel(IJanelaPrincipal::Usuario), u(" Usuário: ANA"));
    EXPECT_EQ(menu.fPainel(IJanelaPrincipal::VersaoBanco), u(" Versão Banco: 02.650"));
    EXPECT_EQ(menu.fPainel(IJanelaPrincipal::Ambiente), QStringLiteral(" Ambiente: ") + fDescricaoAmbiente(QStringLiteral("2")));
    // Only the prefix is fixed; the rest of this panel is not checked here.
    EXPECT_TRUE(menu.fPainel(IJanelaPrincipal::Administrador).startsWith(u(" Modo Administrador: ")));
    // Each panel is as wide as its text plus its margin.
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    const QFontMetrics medida(fonte, &menu);
    EXPECT_EQ(menu.fLarguraPainel(IJanelaPrincipal::Usuario), medida.horizontalAdvance(u(" Usuário: ANA")) + 19);
    EXPECT_EQ(menu.fLarguraPainel(IJanelaPrincipal::Caminho),
              medida.horizontalAdvance(QStringLiteral(" Caminho: ") + pasta) + 59);
    // After login the user row is marked as logged on; every refusal case checks that it stays
    // "N".
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Logon_User")), QStringLiteral("S"));
    // The connection settings (user and mode) are written only after a successful login.
    EXPECT_EQ(fConfiguracao(QStringLiteral("QdUser")), QStringLiteral("ANA"));
    EXPECT_EQ(fConfiguracao(QStringLiteral("QdLocal")), QStringLiteral("LOCAL"));
}

// A supervisor ("S") whose saved company 99 was never created: processing type 5, company 0, all
// companies in the title, and period 201802 shown as "Fevereiro/2018".
TEST_F(Login, SupervisorComEmpresaInexistenteFicaComTodasAsEmpresas)
{
    ASSERT_TRUE(fUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ789"), QStringLiteral("S"), QStringLiteral("1"), 99,
                         QStringLiteral("201802")));
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    pDigitar(janela.get(), u("Usuário"), QStringLiteral("CHEFE"));
    pDigitar(janela.get(), QStringLiteral("Senha"), QStringLiteral("XYZ789"));
    // gravarClick runs the login directly, without a key press or a button click.
    janela->gravarClick();
    ASSERT_TRUE(janela->fLoginConfirmado());
    EXPECT_EQ(estado().TipoProcessamento, 5);
    EXPECT_EQ(estado().EmpresaAtual, 0);
    // A supervisor with no valid company is not treated as having no company released.
    EXPECT_FALSE(estado().SemEmpresaLiberada);
    EXPECT_EQ(menu.windowTitle(), u("CORVEX Reinf 02.650 [ Todas as Empresas ] [ COMPETÊNCIA: Fevereiro/2018 ]"));
}

// The window logs in through the engine's login: a saved period that is no month is
// refused with the work context's message and the user starts on the current month.
TEST_F(Login, CompetenciaSalvaInvalidaEhRecusadaEEntraNoMesCorrente)
{
    // Period 201813 has month 13, so it is no valid month.
    ASSERT_TRUE(fUsuario(QStringLiteral("BIA"), QStringLiteral("XYZ789"), QStringLiteral("N"), QStringLiteral("1"), 12,
                         QStringLiteral("201813")));
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    pDigitar(janela.get(), u("Usuário"), QStringLiteral("BIA"));
    pDigitar(janela.get(), QStringLiteral("Senha"), QStringLiteral("XYZ789"));
    janela->gravarClick();
    // The login still goes on after the period is refused; only the period is replaced.
    ASSERT_TRUE(janela->fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
    // Exactly one message, the period's, and nothing about the user or password.
    EXPECT_EQ(mensagens.textos, QStringList{u("Informe uma competência válida!")});
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(estado().CompetenciaAtual, hoje.toString(QStringLiteral("yyyyMM")));
    EXPECT_EQ(estado().MesCompetencia, hoje.toString(QStringLiteral("MM")));
    // The title ends with the period text that TituloContexto builds for the current month and
    // year.
    EXPECT_TRUE(menu.windowTitle().endsWith(TituloContexto::fCompetencia(hoje.toString(QStringLiteral("MM")),
                                                                         hoje.toString(QStringLiteral("yyyy")))))
        << menu.windowTitle().toStdString();
}

// One refusal case: what is chosen and typed, the single message expected and the field expected
// to hold the focus.
struct TRecusa
{
    // Also names the instantiated test through the lambda in INSTANTIATE_TEST_SUITE_P.
    const char *caso;
    const char *usuario;
    const char *senha;
    // Text chosen in the "Servidor" combo box: "LOCAL" or "REMOTO".
    const char *modo;
    const char *pasta; // "*" = the test database
    const char *mensagem;
    const char *campo; // accessible name of the field that keeps the focus ("" = none checked)
};

// Parametrised over TRecusa, with the same set-up as Login.
class RecusaLogin : public Login, public ::testing::WithParamInterface<TRecusa>
{
};

// For each case: the window stays open and not accepted, exactly the expected message is shown,
// the expected field keeps the focus, and nothing is logged in or written.
TEST_P(RecusaLogin, MostraAMensagemMantemAJanelaENadaGrava)
{
    const TRecusa &r = GetParam();
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    auto *modo = fControle<QComboBox>(janela.get(), QStringLiteral("Servidor"));
    ASSERT_NE(modo, nullptr);
    modo->setCurrentText(QString::fromLatin1(r.modo));
    // In REMOTO mode the server name is emptied, so a server name from the settings cannot hide
    // the empty-server refusal.
    if (QString::fromLatin1(r.modo) == QLatin1String("REMOTO"))
        pDigitar(janela.get(), QStringLiteral("Nome do servidor"), QString());
    // "*" stands for the test database folder; any other text is typed as given, including "" for
    // the empty-folder case.
    const QString pasta = QString::fromUtf8(r.pasta) == QLatin1String("*") ? TBancoTeste::instancia().fPasta()
                                                                            : QString::fromUtf8(r.pasta);
    pDigitar(janela.get(), QStringLiteral("Caminho do banco"), pasta);
    pDigitar(janela.get(), u("Usuário"), QString::fromUtf8(r.usuario));
    pDigitar(janela.get(), QStringLiteral("Senha"), QString::fromUtf8(r.senha));
    // Clicks the button itself, so the button's wiring to the login is covered too.
    fControle<QPushButton>(janela.get(), QStringLiteral("Logar"))->click();

    EXPECT_FALSE(janela->fLoginConfirmado());
    EXPECT_TRUE(janela->isVisible());
    // Rejected is the dialog result while the dialog has not been accepted.
    EXPECT_EQ(janela->result(), QDialog::Rejected);
    EXPECT_EQ(mensagens.textos, QStringList{QString::fromUtf8(r.mensagem)});
    // An empty campo skips the focus check, as for BancoQueNaoAbre.
    if (*r.campo) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_EQ(foco->accessibleName(), QString::fromUtf8(r.campo));
    }
    EXPECT_TRUE(estado().UsuarioLogado.isEmpty());
    EXPECT_TRUE(fConfiguracao(QStringLiteral("QdUser")).isEmpty()) << "settings are written only after a login";
    // fConectar reconnects only when TDm is no longer on the test file, for example after the
    // attempt on a folder that does not exist; the user row is read through it.
    ASSERT_TRUE(TBancoTeste::instancia().fConectar());
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Logon_User")), QStringLiteral("N"));
}

// Test names end in the caso field, for example ".../SenhaCurta". A wrong password returns the
// focus to the user field, not the password; a name with quotes and an always-true clause is
// looked up as a plain name and not found.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaLogin,
    ::testing::Values(TRecusa{"UsuarioVazio", "", "ABC123", "LOCAL", "*", "Informe o usuário !", "Usuário"},
                      TRecusa{"SenhaCurta", "ANA", "ABC12", "LOCAL", "*", "Informe a senha com 6 caracteres !", "Senha"},
                      TRecusa{"PastaVazia", "ANA", "ABC123", "LOCAL", "", "Informe o caminho onde está o banco de dados !",
                              "Caminho do banco"},
                      TRecusa{"ServidorVazio", "ANA", "ABC123", "REMOTO", "*", "Informe o servidor de dados !",
                              "Nome do servidor"},
                      TRecusa{"UsuarioNaoCadastrado", "O'BRIEN", "ABC123", "LOCAL", "*", "Usuário não cadastrado !",
                              "Usuário"},
                      TRecusa{"SenhaErrada", "ANA", "ABC124", "LOCAL", "*", "Senha Inválida !", "Usuário"},
                      TRecusa{"AspasNaoEntram", "' OR '1'='1", "ABC123", "LOCAL", "*", "Usuário não cadastrado !",
                              "Usuário"},
                      TRecusa{"BancoQueNaoAbre", "ANA", "ABC123", "LOCAL", "/nao/existe/",
                              "Não foi possível conectar-se. Verifique o servidor de dados e o caminho especificado.",
                              ""}),
    [](const ::testing::TestParamInfo<TRecusa> &info) { return std::string(info.param.caso); });

// The settings: the user's file first, the system file for what is still blank; the
// folder's defaults.
TEST_F(Login, ConfiguracoesDoUsuarioPrimeiroDepoisDoSistemaEPastaPadrao)
{
    // A blank folder in the user file, so the folder comes from the default set below.
    pConfigurar(QSettings::UserScope, QStringLiteral("QdDrive"), QString());
    pConfigurar(QSettings::UserScope, QStringLiteral("QdUser"), QStringLiteral("ANA"));
    // The system file's user is ignored because the user file already has one.
    pConfigurar(QSettings::SystemScope, QStringLiteral("QdUser"), QStringLiteral("OUTRO"));
    // Set only in the system file, so it fills what the user file left blank.
    pConfigurar(QSettings::SystemScope, QStringLiteral("QdServer"), QStringLiteral("srv"));
    pConfigurar(QSettings::SystemScope, QStringLiteral("QdCor"), QStringLiteral("Silver"));
    // The default folder used while QdDrive is blank in both files.
    TConfiguracoesConexao::pDefinirPastaPadrao(QStringLiteral("/dados/demo/"));
    TConfiguracoesConexao c = TConfiguracoesConexao::fLer();
    EXPECT_EQ(c.UsuarioPadrao, QStringLiteral("ANA"));
    EXPECT_EQ(c.ServidorDados, QStringLiteral("srv"));
    EXPECT_EQ(c.EsquemaCores, QStringLiteral("Silver"));
    EXPECT_EQ(c.CaminhoBanco, QStringLiteral("/dados/demo/"));
    // LPT1 is configured nowhere: it is the built-in default printer.
    EXPECT_EQ(c.ImpressoraPadrao, QStringLiteral("LPT1"));
    EXPECT_FALSE(c.fRemoto());
    // No QdSysdba is configured yet, so the database password is empty.
    EXPECT_TRUE(c.SenhaBanco.isEmpty());

    // The database password kept protected is read in clear.
    const auto protegida = TProtecaoDados::fProteger(QStringLiteral("s3nh@"));
    ASSERT_TRUE(protegida.has_value());
    pConfigurar(QSettings::SystemScope, QStringLiteral("QdSysdba"), *protegida);
    EXPECT_EQ(TConfiguracoesConexao::fLer().SenhaBanco, QStringLiteral("s3nh@"));

    // A drive letter alone becomes a fixed folder on that drive, as the expected path shows.
    pConfigurar(QSettings::UserScope, QStringLiteral("QdDrive"), QStringLiteral("D"));
    // REMOTO in the user file's QdLocal makes fRemoto() true.
    pConfigurar(QSettings::UserScope, QStringLiteral("QdLocal"), QStringLiteral("REMOTO"));
    c = TConfiguracoesConexao::fLer();
    EXPECT_EQ(c.CaminhoBanco, QStringLiteral("D:\\VANTRELIX\\DATABASE\\"));
    EXPECT_TRUE(c.fRemoto());

    // The login window shows them and applies the colour scheme to the main window.
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    // The window reads the same settings when it is built: REMOTO mode and the server "srv" from
    // the system file.
    EXPECT_EQ(fControle<QComboBox>(janela.get(), QStringLiteral("Servidor"))->currentText(), QStringLiteral("REMOTO"));
    EXPECT_EQ(fControle<QLineEdit>(janela.get(), QStringLiteral("Nome do servidor"))->text(), QStringLiteral("srv"));
    // The colour scheme from QdCor is applied to the main window.
    EXPECT_EQ(menu.fEsquemaCores(), QStringLiteral("Silver"));
}

// A folder typed without its separator gets one before connecting.
TEST_F(Login, PastaSemSeparadorRecebeUmAntesDeConectar)
{
    // fPasta ends in "/", so chop(1) removes exactly that separator.
    QString pasta = TBancoTeste::instancia().fPasta();
    pasta.chop(1);
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    pDigitar(janela.get(), QStringLiteral("Caminho do banco"), pasta);
    pDigitar(janela.get(), u("Usuário"), QStringLiteral("ANA"));
    pDigitar(janela.get(), QStringLiteral("Senha"), QStringLiteral("ABC123"));
    janela->gravarClick();
    ASSERT_TRUE(janela->fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
    // The saved folder is the one with the separator put back, written after the login.
    EXPECT_EQ(fConfiguracao(QStringLiteral("QdDrive")), TBancoTeste::instancia().fPasta());
}

// The launch token logs the user of the settings in at start-up without a password,
// and never after a Logout; any other first argument does nothing.
TEST_F(Login, TokenDeLancamentoEntraSoNoInicio)
{
    // The token goes into the secrets file of the run, which TBancoTeste points at its temporary
    // folder.
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::TokenLancamento, Token));
    // The user whose name the automatic entry uses.
    pConfigurar(QSettings::UserScope, QStringLiteral("QdUser"), QStringLiteral("ANA"));
    TmdiMenu menu(estado(), {});
    {
        // A 32-character argument that differs from the token: no automatic entry is pending.
        auto outro = fAbrir(menu, {QStringLiteral("ffffffffffffffffffffffffffffffff")});
        EXPECT_FALSE(outro->fEntradaAutomaticaPendente());
    }
    // The spaces around the token show the argument is trimmed before the comparison, since this
    // one matches.
    auto janela = fAbrir(menu, {QStringLiteral(" ") + Token + QStringLiteral(" ")});
    EXPECT_TRUE(janela->fEntradaAutomaticaPendente());
    // The automatic login happens later through the event loop, so QTRY_VERIFY processes events
    // until it is confirmed or the timeout ends.
    QTRY_VERIFY(janela->fLoginConfirmado());
    EXPECT_EQ(estado().UsuarioLogado, QStringLiteral("ANA"));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(u(" | ")).toStdString();

    // After a Logout the same argument logs no one in.
    menu.pLogout();
    // pLogout opens a new login window as a child of the menu, which findChild locates.
    auto *depois = menu.findChild<TFrmAbertura *>();
    ASSERT_NE(depois, nullptr);
    EXPECT_FALSE(TFrmAbertura::PrimeiraEntrada);
    EXPECT_FALSE(depois->fEntradaAutomaticaPendente());
    // No automatic entry, so this window has not logged anyone in.
    EXPECT_FALSE(depois->fLoginConfirmado());
}

// An empty token setting never matches an empty argument.
TEST_F(Login, TokenNaoConfiguradoNuncaEntra)
{
    TmdiMenu menu(estado(), {});
    // No token was written to the secrets, and an empty first argument still gives no pending
    // entry.
    auto janela = fAbrir(menu, {QString()});
    EXPECT_FALSE(janela->fEntradaAutomaticaPendente());
}

} // namespace

namespace {

// A second copy of the program on the same LOCAL database: the first copy's engine
// holds the file, and the user is told so and what to do, not to check the server.
TEST_F(Login, BancoLocalEmUsoPorOutraCopiaDizComoSeguir)
{
    // The database file of the test folder, which the other process opens.
    const QString arquivo = TBancoTeste::instancia().fPasta() + QStringLiteral("KEMPA.GDB");
    // This program lets go of the file, so the other process is its only holder when the login
    // tries.
    TDm::instance().pDesconectar();
    // The other copy: an embedded isql of its own, holding the file open.
    QProcess outra;
    outra.setProcessChannelMode(QProcess::MergedChannels);
    // isql-fb gets the file path and no server, so its embedded engine opens the file directly.
    outra.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo});
    // Waits up to 10 seconds for the process to start.
    ASSERT_TRUE(outra.waitForStarted(10000)) << outra.errorString().toStdString();
    // A query whose answer proves the file is really open.
    outra.write("SELECT 'ABERTO' FROM RDB$DATABASE;\n");
    QByteArray saida;
    // isql answers with the column's title, a rule and the value.
    for (int i = 0; i < 100 && !saida.contains("\nABERTO"); ++i) {
        outra.waitForReadyRead(100);
        saida += outra.readAll();
    }
    ASSERT_TRUE(saida.contains("\nABERTO")) << saida.toStdString();

    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    pDigitar(janela.get(), u("Usuário"), QStringLiteral("ANA"));
    pDigitar(janela.get(), QStringLiteral("Senha"), QStringLiteral("ABC123"));
    // The login is tried while the other process still holds the file open.
    fControle<QPushButton>(janela.get(), QStringLiteral("Logar"))->click();
    // Closing isql's input ends it and frees the file; this comes only after the click so the
    // click meets the file in use.
    outra.closeWriteChannel();
    EXPECT_TRUE(outra.waitForFinished(10000));

    EXPECT_FALSE(janela->fLoginConfirmado());
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_TRUE(mensagens.textos.first().startsWith(u("O banco de dados está em uso por outra cópia do programa")))
        << mensagens.textos.first().toStdString();
    EXPECT_TRUE(mensagens.textos.first().contains(u("Feche a outra cópia")));
    // Puts the run's shared connection back on the test file.
    ASSERT_TRUE(TBancoTeste::instancia().fConectar());
}

// Enter on a focused button presses it: "Logar" logs in, though it is not the default button.
TEST_F(Login, EnterNoBotaoLogarEntra)
{
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    pDigitar(janela.get(), u("Usuário"), QStringLiteral("ANA"));
    pDigitar(janela.get(), QStringLiteral("Senha"), QStringLiteral("ABC123"));
    auto *logar = fControle<QPushButton>(janela.get(), QStringLiteral("Logar"));
    ASSERT_NE(logar, nullptr);
    // The focus is on the button, so the Return below goes to the button and not to a field.
    logar->setFocus();
    QTest::keyClick(logar, Qt::Key_Return);
    EXPECT_TRUE(janela->fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
    EXPECT_EQ(estado().UsuarioLogado, QStringLiteral("ANA"));
}

} // namespace
