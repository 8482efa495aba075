// The work-context window over a real database: the period check, the rights of a
// user with an access list (all companies, a company, a group), the group list, the
// search text bound as typed, the situation filter and the stored context.

#include "screens/apoio/JanelasBancoTeste.h"

#include "erp/Ambiente.h"
#include "erp/Parametros.h"
#include "screens/contexto/TFrmProce.h"
#include "screens/principal/TmdiMenu.h"
#include "support/QStringGTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// The accented captions and messages are UTF-8 literals; this turns them into QString so they
// compare equal to the window's texts.
QString u(const char *t) { return QString::fromUtf8(t); }

class ContextoTrabalho : public TTesteJanelas
{
protected:
    void SetUp() override
    {
        TTesteJanelas::SetUp();
        if (HasFatalFailure())
            return;
        // Companies 12 and 13 are plain. 14 takes the extra arguments that put it alone under
        // situation index 2, and 15 the "N" that keeps it out of production, as the listing tests
        // below show.
        ASSERT_TRUE(fEmpresa(12, QStringLiteral("ACME LTDA"), QStringLiteral("12345678000195")));
        ASSERT_TRUE(fEmpresa(13, QStringLiteral("O'BRIEN SERVICOS"), QStringLiteral("11222333000181")));
        ASSERT_TRUE(fEmpresa(14, QStringLiteral("ANTIGA COMERCIO"), QStringLiteral("11444777000161"), QStringLiteral("S"), true));
        ASSERT_TRUE(fEmpresa(15, QStringLiteral("SEM ESOCIAL"), QStringLiteral("11444777000242"), QStringLiteral("N")));
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiGruc (Codig_Gruc, Descr_Gruc) VALUES (7, 'GRUPO SUL')")));
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiGruc (Codig_Gruc, Descr_Gruc) VALUES (8, 'GRUPO NORTE')")));
        // Group 7 holds 12 and 13, group 8 only 12. Since ANA may use 12 alone, 8 is the only
        // group she can pick.
        for (const auto &[grupo, empresa] : {std::pair{7, 12}, std::pair{7, 13}, std::pair{8, 12}})
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREgrui (Grupo_Grui, Empre_Grui) VALUES (?, ?)"),
                                  {grupo, empresa}));
        // ANA may work on company 12 only.
        ASSERT_TRUE(fUsuario(QStringLiteral("ANA"), QStringLiteral("ABC123"), QStringLiteral("N"), QStringLiteral("1"), 12,
                             QStringLiteral("202405"), QStringLiteral("2")));
        ASSERT_TRUE(fAcesso(QStringLiteral("ANA"), 12));
        // The login state is set by hand to processing type 1 on company 12 in May 2024. Type 1 is
        // the one a company choice produces, and these are the values a refused choice must leave
        // untouched.
        TLoginState &e = estado();
        e.UsuarioLogado = QStringLiteral("ANA");
        e.TipoProcessamento = 1;
        e.EmpresaAtual = 12;
        e.MesCompetencia = QStringLiteral("05");
        e.AnoCompetencia = QStringLiteral("2024");
        e.CompetenciaAtual = QStringLiteral("202405");
    }

    // The window has the menu as its parent and is also owned by the returned pointer. Callers
    // declare the menu first, so the window is deleted before its parent. Waiting until the window
    // is exposed lets the focus and key checks act on a window that is on screen.
    std::unique_ptr<TFrmProce> fAbrir(TmdiMenu &menu)
    {
        auto janela = std::make_unique<TFrmProce>(estado(), &menu);
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        return janela;
    }
    static QTableView *fGrade(QWidget *janela) { return fControle<QTableView>(janela, QStringLiteral("Empresas e grupos")); }
    // Column 0 of each grid row holds the code of a company or a group, whichever the current mode
    // lists.
    static QList<int> fCodigos(QWidget *janela)
    {
        QList<int> codigos;
        QAbstractItemModel *m = fGrade(janela)->model();
        for (int i = 0; i < m->rowCount(); ++i)
            codigos << m->index(i, 0).data().toInt();
        return codigos;
    }
    // Clicking the radio button reloads the grid for that mode, and then the row whose code
    // matches becomes current. When no row matches, the current row stays as the reload left it.
    static void pEscolher(QWidget *janela, const QString &processamento, int codigo)
    {
        fControle<QRadioButton>(janela, processamento)->click();
        QTableView *grade = fGrade(janela);
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            if (grade->model()->index(i, 0).data().toInt() == codigo)
                grade->setCurrentIndex(grade->model()->index(i, 0));
    }
    // The box is cleared and focused, and its cursor is sent to the start, so the digits typed key
    // by key fill it from the first position.
    static void pPeriodo(QWidget *janela, const QString &periodo)
    {
        QLineEdit *caixa = fControle<QLineEdit>(janela, u("Competência"));
        caixa->clear();
        caixa->setFocus();
        caixa->home(false);
        QTest::keyClicks(caixa, periodo);
    }
    static void pPesquisar(QWidget *janela, const QString &texto)
    {
        QLineEdit *caixa = fControle<QLineEdit>(janela, u("Razão Reinf"));
        caixa->setText(texto);
        // The list is refreshed right after setText, so the query runs with the new text before
        // the helper returns.
        static_cast<TFrmProce *>(janela)->pAtualizarLista();
    }
};

struct TPeriodo
{
    const char *digitado;
    bool aceito;
};

class PeriodoContexto : public ContextoTrabalho, public ::testing::WithParamInterface<TPeriodo>
{
};

// The digits are typed as month then year. "022018" is stored as "201802"; month 13, month 00 and
// the four-digit "0218" are refused.
TEST_P(PeriodoContexto, SoMesEAnoValidosSaoGravados)
{
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    pEscolher(janela.get(), QStringLiteral("Empresa"), 12);
    pPeriodo(janela.get(), QString::fromLatin1(GetParam().digitado));
    EXPECT_EQ(janela->fGravar(), GetParam().aceito);
    if (GetParam().aceito) {
        EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(u(" | ")).toStdString();
        EXPECT_EQ(estado().CompetenciaAtual, QStringLiteral("201802"));
        EXPECT_EQ(menu.windowTitle(), u("CORVEX Reinf 02.650 [ EMPRESA: 0012 - ACME LTDA ] [ CNPJ: 12.345.678/0001-95 ]"
                                         " [ COMPETÊNCIA: Fevereiro/2018 ]"));
    } else {
        EXPECT_EQ(mensagens.textos, QStringList{u("Informe uma competência válida!")});
        EXPECT_TRUE(janela->isVisible());
        // A refusal keeps both the login state and the user's stored row on 202405.
        EXPECT_EQ(estado().CompetenciaAtual, QStringLiteral("202405"));
        EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Compe_User")), QStringLiteral("202405"));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PeriodoContexto,
                         ::testing::Values(TPeriodo{"132018", false}, TPeriodo{"0218", false},
                                           TPeriodo{"002018", false}, TPeriodo{"022018", true}));

TEST_F(ContextoTrabalho, EnterNoPeriodoInvalidoMantemOFoco)
{
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    // The window is made active first, since focus is checked on it below.
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    pPeriodo(janela.get(), QStringLiteral("132018"));
    QLineEdit *periodo = fControle<QLineEdit>(janela.get(), u("Competência"));
    QTest::keyClick(periodo, Qt::Key_Return);
    EXPECT_EQ(mensagens.textos, QStringList{u("Informe uma competência válida!")});
    // Enter on an invalid period shows the message and leaves the cursor in the box; on a valid
    // period, focus moves on with no message.
    EXPECT_TRUE(periodo->hasFocus());
    mensagens.pLimpar();
    pPeriodo(janela.get(), QStringLiteral("022018"));
    QTest::keyClick(periodo, Qt::Key_Return);
    EXPECT_TRUE(mensagens.textos.isEmpty());
    EXPECT_FALSE(periodo->hasFocus());
}

TEST_F(ContextoTrabalho, DireitosDoUsuarioComListaDeAcesso)
{
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    pConferirNomesAcessiveis(janela.get());

    // ANA has no total access, so the all-companies mode is refused.
    fControle<QRadioButton>(janela.get(), QStringLiteral("Todas as Empresas"))->click();
    EXPECT_FALSE(janela->fGravar());
    EXPECT_EQ(mensagens.textos.value(0), u("O usuário não tem permissão para acessar todas as empresas."));

    mensagens.pLimpar();
    // Company 13 is not among those ANA may use.
    pEscolher(janela.get(), QStringLiteral("Empresa"), 13);
    EXPECT_FALSE(janela->fGravar());
    EXPECT_EQ(mensagens.textos.value(0), u("O usuário não tem permissão para acessar esta empresa."));

    mensagens.pLimpar();
    // Group 7 also holds 13, so the whole group is refused. In group mode the grid lists groups 7
    // and 8, and the situation filter is disabled.
    pEscolher(janela.get(), QStringLiteral("Grupo"), 7);
    EXPECT_EQ(fCodigos(janela.get()), (QList<int>{7, 8}));
    EXPECT_FALSE(fControle<QComboBox>(janela.get(), u("Situação da Empresa"))->isEnabled());
    EXPECT_FALSE(janela->fGravar());
    EXPECT_EQ(mensagens.textos.value(0), u("O usuário não tem permissão para este grupo ou alguma empresa deste grupo."));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(estado().TipoProcessamento, 1) << "a refusal changes nothing";
    EXPECT_EQ(estado().EmpresaAtual, 12);

    // The group whose companies are all on the list.
    mensagens.pLimpar();
    pEscolher(janela.get(), QStringLiteral("Grupo"), 8);
    // The environment change reloads the grid, so group 8 is chosen again afterwards.
    fControle<QComboBox>(janela.get(), u("Ambiente da Exportação"))->setCurrentIndex(0);
    pEscolher(janela.get(), QStringLiteral("Grupo"), 8);
    ASSERT_TRUE(janela->fGravar()) << mensagens.textos.join(u(" | ")).toStdString();
    // A group choice is stored as processing type 3, and the group's code takes the place of the
    // company in EmpresaAtual.
    EXPECT_EQ(estado().TipoProcessamento, 3);
    EXPECT_EQ(estado().EmpresaAtual, 8);
    EXPECT_EQ(menu.windowTitle(), u("CORVEX Reinf 02.650 [ GRUPO: 0008 - GRUPO NORTE ] [ COMPETÊNCIA: Maio/2024 ]"));
    // The context is stored in the user's row.
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Proce_User")), QStringLiteral("3"));
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Empre_User")), QStringLiteral("8"));
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Compe_User")), QStringLiteral("202405"));
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Impre_User")), QStringLiteral("1"));
    // The password column is compared with its scrambled form, which is how the row keeps it.
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Senha_User")), fEmbaralhar(QStringLiteral("ABC123")))
        << "the other columns stay as they were";
    // The status panel shows the environment of the stored context, here "1".
    EXPECT_EQ(menu.fPainel(IJanelaPrincipal::Ambiente), QStringLiteral(" Ambiente: ") + fDescricaoAmbiente(QStringLiteral("1")));
}

TEST_F(ContextoTrabalho, SupervisorEscolheTodasAsEmpresas)
{
    // With total access, the all-companies mode is accepted as processing type 5 with company 0.
    estado().AcessoTotal = true;
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    fControle<QRadioButton>(janela.get(), QStringLiteral("Todas as Empresas"))->click();
    ASSERT_TRUE(janela->fGravar()) << mensagens.textos.join(u(" | ")).toStdString();
    EXPECT_EQ(estado().TipoProcessamento, 5);
    EXPECT_EQ(estado().EmpresaAtual, 0);
    EXPECT_EQ(menu.windowTitle(), u("CORVEX Reinf 02.650 [ Todas as Empresas ] [ COMPETÊNCIA: Maio/2024 ]"));
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Proce_User")), QStringLiteral("5"));
}

// The situation filter is stored; the search text is matched as typed, quotes included.
TEST_F(ContextoTrabalho, SituacaoGuardadaEPesquisaLigadaComoParametro)
{
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    // Production lists only the companies obliged to the eSocial.
    EXPECT_EQ(fCodigos(janela.get()), (QList<int>{12, 13, 14})) << "restricted production, obligation flag on";
    EXPECT_EQ(fGrade(janela.get())->currentIndex().data().toInt(), 12) << "the list starts on the stored company";

    auto *situacao = fControle<QComboBox>(janela.get(), u("Situação da Empresa"));
    // Situation index 2 leaves only 14 and index 1 leaves 12 and 13, while the opening list held
    // all three.
    situacao->setCurrentIndex(2);
    EXPECT_EQ(fCodigos(janela.get()), QList<int>{14});
    situacao->setCurrentIndex(1);
    EXPECT_EQ(fCodigos(janela.get()), (QList<int>{12, 13}));

    // Lowercase text with a quote still finds "O'BRIEN SERVICOS", so the match ignores case and
    // takes the quote as an ordinary character.
    pPesquisar(janela.get(), QStringLiteral("o'brien"));
    EXPECT_EQ(fCodigos(janela.get()), QList<int>{13});
    // Text shaped like a query fragment matches no name under either filter, because it is
    // compared as text.
    pPesquisar(janela.get(), QStringLiteral("' OR '1'='1"));
    EXPECT_TRUE(fCodigos(janela.get()).isEmpty());
    situacao->setCurrentIndex(0);
    EXPECT_TRUE(fCodigos(janela.get()).isEmpty());
    // The search is cleared so that company 12 is in the grid again before it is chosen.
    pPesquisar(janela.get(), QString());

    situacao->setCurrentIndex(1);
    pEscolher(janela.get(), QStringLiteral("Empresa"), 12);
    ASSERT_TRUE(janela->fGravar()) << mensagens.textos.join(u(" | ")).toStdString();
    // The chosen situation index is stored as parameter PROC "01".
    EXPECT_EQ(fObterParametro(QStringLiteral("PROC"), QStringLiteral("01"), QStringLiteral("0")), QStringLiteral("1"));

    // Opened again, the window shows the stored situation.
    auto outra = fAbrir(menu);
    EXPECT_EQ(fControle<QComboBox>(outra.get(), u("Situação da Empresa"))->currentIndex(), 1);
}

// With the obligation flag off, restricted production also lists companies without
// the eSocial obligation; production never does.
TEST_F(ContextoTrabalho, ObrigacaoDoESocialPorAmbiente)
{
    // With this AMBI row the restricted-production list also holds 15; switching to environment
    // index 0 drops it again.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                                         " VALUES ('AMBI', '01', 0, '2')")));
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    EXPECT_EQ(fCodigos(janela.get()), (QList<int>{12, 13, 14, 15}));
    fControle<QComboBox>(janela.get(), u("Ambiente da Exportação"))->setCurrentIndex(0);
    EXPECT_EQ(fCodigos(janela.get()), (QList<int>{12, 13, 14}));
}

} // namespace

namespace {

// Without a row chosen the window asks for one; a user whose company is gone and who
// can see no company at all cannot go on.
TEST_F(ContextoTrabalho, SemLinhaEscolhidaESemEmpresaLiberada)
{
    // The menu is built outside the block, so the first window, deleted at the block's end, never
    // outlives its parent.
    TmdiMenu menu(estado(), {});
    {
        auto janela = fAbrir(menu);
        fControle<QRadioButton>(janela.get(), QStringLiteral("Empresa"))->click();
        // A search that matches nothing leaves the grid empty, so no row is current and fGravar
        // asks for one, with a message that follows the mode.
        pPesquisar(janela.get(), QStringLiteral("NENHUMA EMPRESA ASSIM"));
        EXPECT_FALSE(janela->fGravar());
        EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Selecione uma Empresa !")});
        mensagens.pLimpar();
        fControle<QRadioButton>(janela.get(), QStringLiteral("Grupo"))->click();
        pPesquisar(janela.get(), QStringLiteral("NENHUM GRUPO ASSIM"));
        EXPECT_FALSE(janela->fGravar());
        EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Selecione um Grupo de Empresas !")});
        // While companies exist, the program does not need to close.
        EXPECT_FALSE(janela->fEncerrarPrograma());
    }
    mensagens.pLimpar();
    // With every company removed and the login marked SemEmpresaLiberada, the window is built but
    // not shown; fEncerrarPrograma alone gives the answer and the message.
    ASSERT_TRUE(fExecutar(QStringLiteral("DELETE FROM TabGrEmpr")));
    estado().SemEmpresaLiberada = true;
    TFrmProce janela(estado(), &menu);
    EXPECT_TRUE(janela.fEncerrarPrograma());
    EXPECT_EQ(mensagens.textos, QStringList{u("É necessário ter ao menos uma empresa liberada por algum usuário "
                                               "supervisor para acessar o programa!")});
}

} // namespace

namespace {

// The keyboard on the company grid: Tab and Shift+Tab leave it without moving the
// chosen row (a following "Gravar" keeps the company), the arrows move inside, and
// Enter on the grid is "Gravar".
TEST_F(ContextoTrabalho, TabSaiDaGradeSetasMovemEEnterGrava)
{
    // ANA may also use 13, so the row reached with the arrow key can be saved.
    ASSERT_TRUE(fAcesso(QStringLiteral("ANA"), 13));
    TmdiMenu menu(estado(), {});
    auto janela = fAbrir(menu);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    pEscolher(janela.get(), QStringLiteral("Empresa"), 12);
    QTableView *grade = fGrade(janela.get());
    // Only the first two rows are checked: 12 at row 0 and 13 at row 1.
    ASSERT_EQ(fCodigos(janela.get()).mid(0, 2), QList<int>({12, 13}));
    ASSERT_EQ(grade->currentIndex().row(), 0);
    // Tab and Shift+Tab are tried in turn, each starting from the grid with focus; both must take
    // focus out of it and keep row 0.
    for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
        grade->setFocus();
        QTest::keyClick(grade, tecla, tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(grade->hasFocus()) << "Tab stays in the grid";
        EXPECT_EQ(grade->currentIndex().row(), 0) << "Tab moved the chosen company";
    }
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(grade->currentIndex().row(), 1);
    // Return on the grid saves the row that is now current, 13, and closes the window with no
    // message.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(u(" | ")).toStdString();
    EXPECT_FALSE(janela->isVisible()) << "Enter on the grid did not save";
    EXPECT_EQ(estado().EmpresaAtual, 13);
}

} // namespace
