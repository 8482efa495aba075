// The main window: child windows opened once, Logout refused while one is open, the
// colour scheme window, commands not built yet, names for every control, and a close
// that leaves no transaction open.

#include "screens/apoio/JanelasBancoTeste.h"

#include "screens/comum/TFrmProgressDev.h"
#include "screens/comum/TraducaoInterface.h"
#include "screens/login/TFrmAbertura.h"
#include "screens/principal/RegistroJanelas.h"
#include "screens/principal/TFaixaComandos.h"
#include "screens/principal/TmdiMenu.h"
#include "support/QStringGTest.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <tuple>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

class JanelaPrincipal : public TTesteJanelas
{
protected:
    void SetUp() override
    {
        TTesteJanelas::SetUp();
        if (HasFatalFailure())
            return;
        TFrmAbertura::PrimeiraEntrada = true;
        pApontarBancoTeste();
        ASSERT_TRUE(fUsuario(QStringLiteral("ANA"), QStringLiteral("ABC123"), QStringLiteral("S"), QStringLiteral("5"), 0,
                             QStringLiteral("202405")));
    }
    // Logs ANA in through the login window, as the program does at start.
    void pEntrar(TmdiMenu &menu)
    {
        TFrmAbertura login(estado(), &menu, false, {});
        login.show();
        fControle<QLineEdit>(&login, u("Usuário"))->setText(QStringLiteral("ANA"));
        fControle<QLineEdit>(&login, QStringLiteral("Senha"))->setText(QStringLiteral("ABC123"));
        login.gravarClick();
        ASSERT_TRUE(login.fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    }
};

TEST_F(JanelaPrincipal, JanelaFilhaAbreUmaVezELogoutEsperaQueSejaFechada)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    EXPECT_TRUE(menu.fFaixa()->fRecolhida()) << "the ribbon starts collapsed";
    pConferirNomesAcessiveis(&menu);

    menu.pAbrirJanela(QLatin1String(JanelasSistema::AltEsquemaCor));
    menu.pAbrirJanela(u("frmaltesquemacor"));
    ASSERT_EQ(menu.fAreaJanelas()->subWindowList().size(), 1) << "opened once, brought to the front the second time";
    QMdiSubWindow *filha = menu.fJanelaFilha(QLatin1String(JanelasSistema::AltEsquemaCor));
    ASSERT_NE(filha, nullptr);
    EXPECT_EQ(filha->widget()->windowTitle(), QStringLiteral("Alterar Esquema de Cores"));
    EXPECT_EQ(filha->pos(), QPoint(0, 0));

    menu.pLogout();
    EXPECT_EQ(mensagens.textos, QStringList{u("Feche todos os formulários antes de executar esta operação !")});
    EXPECT_EQ(menu.findChild<TFrmAbertura *>(), nullptr);
    EXPECT_EQ(estado().UsuarioLogado, QStringLiteral("ANA"));

    menu.fAreaJanelas()->closeAllSubWindows();
    ASSERT_TRUE(menu.fAreaJanelas()->subWindowList().isEmpty());
    mensagens.pLimpar();
    menu.pLogout();
    auto *login = menu.findChild<TFrmAbertura *>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(mensagens.textos.isEmpty());

    // "Cancelar" after a Logout logs the same user in again, without a password.
    fControle<QPushButton>(login, QStringLiteral("Cancelar"))->click();
    EXPECT_TRUE(login->fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
    EXPECT_EQ(estado().UsuarioLogado, QStringLiteral("ANA"));
    EXPECT_TRUE(menu.isVisible());
}

// The colour scheme applies at once and is kept for the next start.
TEST_F(JanelaPrincipal, EsquemaDeCoresAplicadoEGuardado)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    menu.pAbrirJanela(QLatin1String(JanelasSistema::AltEsquemaCor));
    QMdiSubWindow *filha = menu.fJanelaFilha(QLatin1String(JanelasSistema::AltEsquemaCor));
    ASSERT_NE(filha, nullptr);
    auto *lista = fControle<QListWidget>(filha->widget(), QStringLiteral("Esquemas de cores"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 3);
    lista->setCurrentRow(1);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(menu.fEsquemaCores(), QStringLiteral("Black"));
    EXPECT_EQ(fConfiguracao(QStringLiteral("QdCor")), QStringLiteral("Black"));
    EXPECT_TRUE(filha->isVisible()) << "the window stays open";
}

// Commands whose windows are not part of the program yet say so; the workbench also
// needs one company chosen.
TEST_F(JanelaPrincipal, ComandosSemJanelaAvisam)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    menu.pAbrirJanela(QStringLiteral("FrmQueNaoExiste"));
    EXPECT_EQ(mensagens.textos, QStringList{u("Disponível em breve")});
    mensagens.pLimpar();
    ASSERT_EQ(estado().TipoProcessamento, 5);
    menu.pAbrirJanela(QLatin1String(JanelasSistema::Exportacao));
    EXPECT_EQ(mensagens.textos, QStringList{u("Selecione uma empresa !")});
    EXPECT_TRUE(menu.fAreaJanelas()->subWindowList().isEmpty());
}

// The administration windows open inside the main window, once each, with their captions.
TEST_F(JanelaPrincipal, JanelasDeAdministracaoAbremDentroDaPrincipal)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    const std::pair<const char *, const char *> janelas[] = {
        {JanelasSistema::Usuarios, "Usuários"},
        {JanelasSistema::CertificadoProcurador, "Certificado do procurador"},
        {JanelasSistema::ConsultaCertificados, "Consulta de certificados"},
    };
    for (const auto &[nome, titulo] : janelas) {
        menu.pAbrirJanela(QLatin1String(nome));
        QMdiSubWindow *filha = menu.fJanelaFilha(QLatin1String(nome));
        ASSERT_NE(filha, nullptr) << nome;
        EXPECT_EQ(filha->widget()->windowTitle(), u(titulo));
        // Opened at the size the window asks for, not squeezed to the frame's default.
        EXPECT_GE(filha->widget()->width(), filha->widget()->minimumSizeHint().width()) << nome;
    }
    // The certificate list shows all its columns but the last, which stretches.
    auto *certificados = menu.fJanelaFilha(QLatin1String(JanelasSistema::ConsultaCertificados))->widget();
    auto *grade = certificados->findChild<QTableView *>();
    ASSERT_NE(grade, nullptr);
    int colunas = 0;
    for (int c = 0; c + 1 < grade->model()->columnCount(); ++c)
        colunas += grade->columnWidth(c);
    EXPECT_GT(grade->viewport()->width(), colunas) << "the list opens showing part of its columns";
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(u(" | ")).toStdString();
    EXPECT_EQ(menu.fAreaJanelas()->subWindowList().size(), 3);
}

// The ribbon holds the commands under their captions.
TEST_F(JanelaPrincipal, FaixaComOsComandos)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    QStringList legendas;
    const auto botoes = menu.fFaixa()->findChildren<QToolButton *>();
    for (QToolButton *b : botoes)
        legendas << b->accessibleName();
    for (const char *comando : {" Usuários", "Exportação em XML", "Adicionar Dados", "Consulta Protocolo",
                                "Certificado Procurador", "Consultar Certificados", " Logout", " Sair",
                                "Organizar Posições", "Organizar Estado"})
        EXPECT_TRUE(legendas.contains(u(comando).trimmed())) << comando;
}

// The ribbon with the keyboard alone: on a focused tab Enter, Space or Down opens its
// page with the first command focused, Tab goes to the next command, Space runs it.
TEST_F(JanelaPrincipal, FaixaPeloTeclado)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    auto *abas = fControle<QTabBar>(menu.fFaixa(), u("Abas de comandos"));
    ASSERT_NE(abas, nullptr);
    const std::tuple<Qt::Key, const char *, const char *, const char *> casos[] = {
        {Qt::Key_Return, "Exportações", "Exportação em XML", "Adicionar Dados"},
        {Qt::Key_Space, "Logout", "Logout", "Sair"},
        {Qt::Key_Down, "Janelas", "Organizar Posições", "Organizar Estado"},
        {Qt::Key_Enter, "Arquivos", "Usuários", ""},
    };
    for (const auto &[tecla, aba, primeiro, segundo] : casos) {
        SCOPED_TRACE(aba);
        menu.fFaixa()->pRecolher();
        abas->setFocus(Qt::TabFocusReason);
        // The arrows choose the tab, as on any tab bar.
        int alvo = -1;
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == u(aba))
                alvo = i;
        ASSERT_GE(alvo, 0);
        while (abas->currentIndex() != alvo) {
            const int antes = abas->currentIndex();
            QTest::keyClick(abas, alvo > antes ? Qt::Key_Right : Qt::Key_Left);
            ASSERT_NE(abas->currentIndex(), antes) << "the arrows move between the tabs";
        }
        ASSERT_TRUE(menu.fFaixa()->fRecolhida());
        QTest::keyClick(abas, tecla);
        EXPECT_FALSE(menu.fFaixa()->fRecolhida()) << "the page opens";
        auto *focado = qobject_cast<QToolButton *>(QApplication::focusWidget());
        ASSERT_NE(focado, nullptr) << "a command has the focus";
        EXPECT_EQ(focado->accessibleName(), u(primeiro));
        if (*segundo) {
            QTest::keyClick(focado, Qt::Key_Tab);
            auto *proximo = qobject_cast<QToolButton *>(QApplication::focusWidget());
            ASSERT_NE(proximo, nullptr);
            EXPECT_EQ(proximo->accessibleName(), u(segundo));
        }
    }
    // Space on "Usuários" runs it: the window opens inside the main window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_NE(menu.fJanelaFilha(QLatin1String(JanelasSistema::Usuarios)), nullptr);
    EXPECT_TRUE(menu.fFaixa()->fRecolhida()) << "a command closes the page";
}

// The status bar at any width: its panels never overlap nor run past the bar; the least
// important hide first, the user and the environment stay.
TEST_F(JanelaPrincipal, PaineisDaBarraDeStatusNaoSeSobrepoem)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    QStatusBar *barra = menu.statusBar();
    for (const int largura : {1366, 999, 800, 520}) {
        SCOPED_TRACE(largura);
        menu.resize(largura, 500);
        QCoreApplication::processEvents();
        EXPECT_EQ(menu.width(), largura) << "the window cannot be that narrow";
        QList<QLabel *> visiveis;
        for (QLabel *p : barra->findChildren<QLabel *>())
            if (p->accessibleName().startsWith(QStringLiteral("Painel ")) && p->isVisible() && !p->text().isEmpty())
                visiveis << p;
        std::sort(visiveis.begin(), visiveis.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
        for (qsizetype i = 0; i < visiveis.size(); ++i) {
            EXPECT_LE(visiveis[i]->geometry().right(), barra->width()) << visiveis[i]->text().toStdString();
            if (i > 0) {
                EXPECT_LT(visiveis[i - 1]->geometry().right(), visiveis[i]->x())
                    << visiveis[i - 1]->text().toStdString() << " / " << visiveis[i]->text().toStdString();
            }
        }
        QStringList textos;
        for (QLabel *p : visiveis)
            textos << p->text();
        EXPECT_TRUE(textos.contains(u(" Usuário: ANA"))) << textos.join(u("|")).toStdString();
        EXPECT_TRUE(textos.filter(QStringLiteral(" Ambiente: ")).size() == 1) << textos.join(u("|")).toStdString();
        if (largura == 1366) {
            EXPECT_EQ(visiveis.size(), 6);
        }
    }
}

// Closing the program leaves no transaction open: the connection is closed.
TEST_F(JanelaPrincipal, FecharEncerraAConexao)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    menu.pAbrirJanela(QLatin1String(JanelasSistema::AltEsquemaCor));
    ASSERT_TRUE(TDm::instance().fConectado());
    EXPECT_TRUE(menu.close());
    EXPECT_TRUE(menu.fAreaJanelas()->subWindowList().isEmpty());
    EXPECT_FALSE(TDm::instance().fConectado());
}

} // namespace

namespace {

// The interface translation file replaces the captions it names; without it the
// built-in texts stay.
TEST_F(JanelaPrincipal, ArquivoDeTraducaoTrocaAsLegendas)
{
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    ASSERT_TRUE(QDir(programa.path()).mkpath(QStringLiteral("Traducao")));
    QFile arquivo(programa.filePath(QStringLiteral("Traducao/Traducao_Reinf.ini")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("[Reinf]\nAdicionar Dados=Carregar Dados\n");
    arquivo.close();

    auto legendas = [this] {
        TmdiMenu menu(estado(), {});
        QStringList nomes;
        const auto botoes = menu.fFaixa()->findChildren<QToolButton *>();
        for (QToolButton *b : botoes)
            nomes << b->accessibleName();
        return nomes;
    };
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(fCarregarTraducoes(*app, programa.path()), 1);
    QStringList traduzidas = legendas();
    EXPECT_TRUE(traduzidas.contains(QStringLiteral("Carregar Dados")));
    EXPECT_FALSE(traduzidas.contains(QStringLiteral("Adicionar Dados")));

    EXPECT_EQ(fCarregarTraducoes(*app, programa.filePath(QStringLiteral("sem-traducao"))), 0);
    EXPECT_TRUE(legendas().contains(QStringLiteral("Adicionar Dados")));
}

} // namespace

namespace {

// "Adicionar Dados" asks first; on "Sim" it runs the adding step of every event under
// the progress window and says so; on "Não" nothing runs.
TEST_F(JanelaPrincipal, AdicionarDadosPerguntaAntes)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    menu.pAdicionarDados();
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Deseja realmente adicionar dados na tabela de exportação?")});
    EXPECT_TRUE(mensagens.textos.isEmpty());

    mensagens.pLimpar();
    mensagens.perguntas.clear();
    mensagens.pProximaResposta(true);
    menu.pAdicionarDados();
    EXPECT_EQ(mensagens.textos, QStringList{u("Os dados foram carregados com sucesso !")});
    EXPECT_EQ(TFrmProgressDev::fInstancia(), nullptr) << "the progress window is closed afterwards";
}

} // namespace
