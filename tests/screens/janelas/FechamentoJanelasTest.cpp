// Leaving the program: every window the main window opens closes by each way a person
// closes a window, "Sair" and a termination signal end the program whatever is open,
// and leaving marks the user as logged out; Esc in the login after a Logout goes on
// with the same user.

#include "screens/exportacao/BancadaTeste.h"

#include "screens/login/TFrmAbertura.h"
#include "screens/principal/RegistroJanelas.h"
#include "screens/principal/SinaisEncerramento.h"
#include "screens/principal/TFaixaComandos.h"
#include "screens/principal/TmdiMenu.h"
#include "support/QStringGTest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <csignal>
#include <functional>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

class FechamentoJanelas : public BancadaJanela
{
protected:
    void SetUp() override
    {
        BancadaJanela::SetUp();
        if (HasFatalFailure())
            return;
        TFrmAbertura::PrimeiraEntrada = true;
        pApontarBancoTeste();
        ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("ACME LTDA"), QStringLiteral("12345678000195")));
        ASSERT_TRUE(fUsuario(QStringLiteral("ANA"), QStringLiteral("ABC123"), QStringLiteral("S"), QStringLiteral("1"),
                             Empresa, QStringLiteral("202405")));
    }

    void pEntrar(TmdiMenu &menu)
    {
        TFrmAbertura login(estado(), &menu, false, {});
        login.show();
        fControle<QLineEdit>(&login, u("Usuário"))->setText(QStringLiteral("ANA"));
        fControle<QLineEdit>(&login, QStringLiteral("Senha"))->setText(QStringLiteral("ABC123"));
        login.gravarClick();
        ASSERT_TRUE(login.fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
        ASSERT_EQ(estado().EmpresaAtual, Empresa);
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        menu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }

    // The action of the main window with that caption (ribbon, its menus, toolbar).
    static QAction *fAcao(TmdiMenu &menu, const QString &legenda)
    {
        const auto acoes = menu.findChildren<QAction *>();
        for (QAction *a : acoes)
            if (a->text().remove(QLatin1Char('&')).trimmed() == legenda)
                return a;
        ADD_FAILURE() << "sem comando " << legenda.toStdString();
        return nullptr;
    }

    static void pDescartarApagadas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens a modal window and, once it is the active modal one, closes it with the
    // given gesture, repeated as a person would while the window is still busy reading
    // its first rows. A window still open five seconds later is a failure (hidden then,
    // so that the test goes on).
    static void pAbrirEFecharModal(TmdiMenu &menu, const QString &nome, const QString &jeito,
                                   const std::function<void(QWidget *)> &fechar)
    {
        bool fechou = true;
        bool agiu = false;
        QTimer vigia;
        vigia.setInterval(20);
        int voltas = 0;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            const bool nossa = modal && modal->objectName().compare(nome, Qt::CaseInsensitive) == 0;
            ++voltas;
            if (nossa && voltas > 250) {
                fechou = false;
                modal->hide();
            } else if (nossa && voltas % 10 == 1) {
                agiu = true;
                fechar(modal);
            } else if (!agiu && voltas > 250 && modal) {
                modal->hide();
            }
        });
        vigia.start();
        QPointer<QWidget> antes = QApplication::activeModalWidget();
        menu.pAbrirJanela(nome);
        vigia.stop();
        EXPECT_TRUE(agiu) << nome.toStdString() << " não abriu como janela modal";
        EXPECT_TRUE(fechou) << nome.toStdString() << " não fechou com " << jeito.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), antes.data());
        pDescartarApagadas();
    }
};

// Every registered window, by every gesture that closes a window of its kind, then
// "Sair" with the certificate list open: the program ends and the user is logged out.
TEST_F(FechamentoJanelas, CadaJanelaFechaDeCadaJeitoESairEncerra)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    QMdiArea *area = menu.fAreaJanelas();
    const QStringList nomes = TRegistroJanelas::fNomes();
    ASSERT_GE(nomes.size(), 8);

    using TGesto = std::function<void(QMdiSubWindow *)>;
    const std::pair<const char *, TGesto> gestosFilha[] = {
        {"botão fechar", [](QMdiSubWindow *j) { j->close(); }},
        {"menu da janela",
         [](QMdiSubWindow *j) {
             QAction *fechar = nullptr;
             for (QAction *a : j->systemMenu()->actions())
                 if (const QString t = a->text().remove(QLatin1Char('&')); t == u("Fechar") || t == u("Close"))
                     fechar = a;
             ASSERT_NE(fechar, nullptr);
             fechar->trigger();
         }},
        {"Esc", [](QMdiSubWindow *j) { QTest::keyClick(j->widget()->focusWidget() ? j->widget()->focusWidget() : j->widget(), Qt::Key_Escape); }},
        {"Ctrl+W", [](QMdiSubWindow *j) { QTest::keyClick(j->widget()->focusWidget() ? j->widget()->focusWidget() : j->widget(), Qt::Key_W, Qt::ControlModifier); }},
        {"Ctrl+F4", [](QMdiSubWindow *j) { QTest::keyClick(j->widget()->focusWidget() ? j->widget()->focusWidget() : j->widget(), Qt::Key_F4, Qt::ControlModifier); }},
        {"Fechar Tudo", [&menu](QMdiSubWindow *) { fAcao(menu, u("Fechar Tudo"))->trigger(); }},
    };
    const std::pair<const char *, std::function<void(QWidget *)>> gestosModal[] = {
        {"botão fechar", [](QWidget *j) { j->close(); }},
        {"Esc", [](QWidget *j) { QTest::keyClick(j->focusWidget() ? j->focusWidget() : j, Qt::Key_Escape); }},
    };

    for (const QString &nome : nomes) {
        const TRegistroJanelas::TJanela *registrada = TRegistroJanelas::fProcurar(nome);
        ASSERT_NE(registrada, nullptr);
        if (registrada->modo == TModoJanela::Modal) {
            for (const auto &[jeito, fechar] : gestosModal)
                pAbrirEFecharModal(menu, nome, u(jeito), fechar);
            continue;
        }
        for (const auto &[jeito, gesto] : gestosFilha) {
            menu.pAbrirJanela(nome);
            QMdiSubWindow *janela = menu.fJanelaFilha(nome);
            ASSERT_NE(janela, nullptr) << nome.toStdString();
            // Back from a dialog, the main window is the active one again, as the
            // window manager leaves it.
            menu.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
            area->setActiveSubWindow(janela);
            janela->widget()->setFocus();
            QTest::qWait(1);
            gesto(janela);
            pDescartarApagadas();
            EXPECT_EQ(menu.fJanelaFilha(nome), nullptr) << nome.toStdString() << " não fechou com " << jeito;
            // A window left open by a fault is taken away so that the next gesture starts clean.
            if (QMdiSubWindow *restante = menu.fJanelaFilha(nome)) {
                area->removeSubWindow(restante);
                delete restante;
            }
        }
    }
    EXPECT_TRUE(menu.isVisible());

    // "Sair" with the window that used to refuse open.
    menu.pAbrirJanela(QLatin1String(JanelasSistema::ConsultaCertificados));
    ASSERT_NE(menu.fJanelaFilha(QLatin1String(JanelasSistema::ConsultaCertificados)), nullptr);
    ASSERT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Logon_User")), QStringLiteral("S"));
    fAcao(menu, u("Sair"))->trigger();
    pDescartarApagadas();
    EXPECT_FALSE(menu.isVisible()) << "Sair did not close the main window";
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_FALSE(TDm::instance().fConectado());
    ASSERT_TRUE(TBancoTeste::instancia().fConectar());
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Logon_User")), QStringLiteral("N"))
        << "the user stays marked as logged in after Sair";
}

// A window that will not close (asked, it refuses) cannot hold "Sair": it is closed by force.
TEST_F(FechamentoJanelas, JanelaQueRecusaNaoPrendeOPrograma)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    auto *teimosa = new QWidget;
    teimosa->setObjectName(QStringLiteral("Teimosa"));
    struct TRecusa : QObject
    {
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() != QEvent::Close)
                return false;
            e->ignore();
            return true;
        }
    } recusa;
    teimosa->installEventFilter(&recusa);
    QPointer<QMdiSubWindow> quadro = menu.fAreaJanelas()->addSubWindow(teimosa);
    quadro->show();
    EXPECT_FALSE(quadro->close()) << "the window refuses when asked";
    fAcao(menu, u("Fechar Tudo"))->trigger();
    pDescartarApagadas();
    EXPECT_TRUE(quadro.isNull()) << "Fechar Tudo closes it by force";

    auto *outra = new QWidget;
    outra->installEventFilter(&recusa);
    menu.fAreaJanelas()->addSubWindow(outra)->show();
    EXPECT_TRUE(menu.close());
    pDescartarApagadas();
    EXPECT_FALSE(menu.isVisible());
}

// A termination signal leaves as "Sair" does, with a modal window open over a child
// window: the program's loop ends and the user is logged out.
TEST_F(FechamentoJanelas, SinalDeTerminoEncerraComJanelasAbertas)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    TSinaisEncerramento sinais([&menu] { menu.pEncerrar(); });
    ASSERT_TRUE(sinais.fInstalado());
    menu.pAbrirJanela(QLatin1String(JanelasSistema::ConsultaCertificados));
    bool sinalizado = false;
    QTimer::singleShot(50, [&] {
        sinalizado = QApplication::activeModalWidget() != nullptr;
        std::raise(SIGTERM);
    });
    // The parameters window runs its own loop, as a window the user left open would.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->hide();
    });
    guarda.start(3000);
    menu.pAbrirJanela(QLatin1String(JanelasSistema::Parametros));
    EXPECT_TRUE(guarda.isActive()) << "the signal did not close the modal window";
    EXPECT_TRUE(sinalizado);
    QTRY_VERIFY_WITH_TIMEOUT(!menu.isVisible(), 2000);
    pDescartarApagadas();
    EXPECT_TRUE(menu.fAreaJanelas()->subWindowList().isEmpty());
    ASSERT_TRUE(TBancoTeste::instancia().fConectar());
    EXPECT_EQ(fColunaUsuario(QStringLiteral("ANA"), QStringLiteral("Logon_User")), QStringLiteral("N"));
}

// After a Logout, Esc in the login window is "Cancelar": the same user goes on.
TEST_F(FechamentoJanelas, EscNoLoginAposLogoutContinuaComOMesmoUsuario)
{
    TmdiMenu menu(estado(), {});
    pEntrar(menu);
    menu.pLogout();
    auto *login = menu.findChild<TFrmAbertura *>();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    QTest::keyClick(login, Qt::Key_Escape);
    EXPECT_TRUE(login->fLoginConfirmado()) << mensagens.textos.join(u(" | ")).toStdString();
    EXPECT_EQ(estado().UsuarioLogado, QStringLiteral("ANA"));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(TDm::instance().fConectado());
}

} // namespace
