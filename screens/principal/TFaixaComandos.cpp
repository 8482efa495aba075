/*
 * Builds the ribbon strip. The tab bar and the stacked pages are kept in step by index. Each
 * pAdicionarAba adds a tab and a page and makes that page the target of the groups that follow.
 * Each pAdicionarGrupo makes a group box the target of the commands that follow, so calls go tab,
 * then group, then commands. Collapsing only hides the pages; a tab click, or Enter, Space or Down
 * on a focused tab, shows them again. Double clicks on the strip or its tabs are passed on as
 * duploClique.
 */
#include "screens/principal/TFaixaComandos.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

// The button, tab bar and pages get their parent when they join the layouts below. The menu is
// parented to this widget directly, since it is in no layout.
TFaixaComandos::TFaixaComandos(QWidget *pai)
    : QWidget(pai)
    , m_botaoAplicacao(new QToolButton)
    , m_menuAplicacao(new QMenu(this))
    , m_abas(new QTabBar)
    , m_paginas(new QStackedWidget)
{
    setObjectName(QStringLiteral("FaixaComandos"));
    // Without WA_StyledBackground a style sheet would not paint the background of a plain QWidget.
    setAttribute(Qt::WA_StyledBackground);
    m_botaoAplicacao->setObjectName(QStringLiteral("BotaoAplicacao"));
    m_botaoAplicacao->setText(QStringLiteral("Menu"));
    m_botaoAplicacao->setMinimumWidth(64);
    m_botaoAplicacao->setAccessibleName(QStringLiteral("Menu do aplicativo"));
    m_botaoAplicacao->setToolTip(QStringLiteral("Menu do aplicativo"));
    m_botaoAplicacao->setPopupMode(QToolButton::InstantPopup);
    m_botaoAplicacao->setMenu(m_menuAplicacao);
    m_abas->setAccessibleName(QStringLiteral("Abas de comandos"));
    m_abas->setExpanding(false);
    m_abas->setDrawBase(false);
    m_paginas->setAccessibleName(QStringLiteral("Comandos"));

    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(4, 4, 4, 0);
    topo->addWidget(m_botaoAplicacao);
    topo->addWidget(m_abas);
    topo->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(0);
    layout->addLayout(topo);
    layout->addWidget(m_paginas);

    // pAdicionarAba adds tabs and pages in the same order, so tab i always shows page i.
    connect(m_abas, &QTabBar::currentChanged, m_paginas, &QStackedWidget::setCurrentIndex);
    // tabBarClicked fires even for the tab that is already current, so clicking it reopens a
    // collapsed strip.
    connect(m_abas, &QTabBar::tabBarClicked, this, [this](int) { pExpandir(); });
    // The filter sees the tab bar's keys and double clicks before the tab bar handles them.
    m_abas->installEventFilter(this);
}

void TFaixaComandos::pAdicionarAba(const QString &titulo)
{
    auto *pagina = new QWidget;
    pagina->setAccessibleName(titulo);
    // Each page starts with only a stretch, and groups are inserted before it.
    m_paginaAtual = new QHBoxLayout(pagina);
    m_paginaAtual->setContentsMargins(4, 4, 4, 4);
    m_paginaAtual->addStretch(1);
    m_paginas->addWidget(pagina);
    // Adding the first tab makes it current, and through the currentChanged connection that shows
    // page 0.
    m_abas->addTab(titulo);
    m_abas->setTabToolTip(m_abas->count() - 1, titulo);
    // Cleared so commands cannot go into the previous tab's group; a group has to be added before
    // the new tab's first command.
    m_grupoAtual = nullptr;
}

void TFaixaComandos::pAdicionarGrupo(const QString &titulo)
{
    auto *grupo = new QGroupBox(titulo);
    grupo->setAccessibleName(titulo);
    m_grupoAtual = new QHBoxLayout(grupo);
    m_grupoAtual->setContentsMargins(4, 2, 4, 2);
    // Before the stretch that keeps the groups to the left.
    m_paginaAtual->insertWidget(m_paginaAtual->count() - 1, grupo);
}

QToolButton *TFaixaComandos::pAdicionarComando(QAction *acao)
{
    auto *botao = new QToolButton;
    botao->setDefaultAction(acao);
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setIconSize(QSize(32, 32));
    botao->setAutoRaise(true);
    botao->setMinimumWidth(72);
    botao->setAccessibleName(acao->text().trimmed());
    // A command whose action carries a menu, such as "Organizar Posições", opens that menu at once
    // on a click.
    if (acao->menu())
        botao->setPopupMode(QToolButton::InstantPopup);
    // Needs a current group, so pAdicionarGrupo must have run since the last pAdicionarAba.
    m_grupoAtual->addWidget(botao);
    return botao;
}

void TFaixaComandos::pSelecionarAba(int indice)
{
    m_abas->setCurrentIndex(indice);
}

void TFaixaComandos::pRecolher()
{
    m_paginas->setVisible(false);
}

void TFaixaComandos::pExpandir()
{
    m_paginas->setVisible(true);
}

bool TFaixaComandos::fRecolhida() const
{
    // isVisible is also false while the whole strip is hidden, so the strip reads as collapsed
    // then too.
    return !m_paginas->isVisible();
}

void TFaixaComandos::mouseDoubleClickEvent(QMouseEvent *evento)
{
    emit duploClique();
    QWidget::mouseDoubleClickEvent(evento);
}

bool TFaixaComandos::eventFilter(QObject *alvo, QEvent *evento)
{
    // A double click on the tab bar goes to the tab bar, not to mouseDoubleClickEvent, so the
    // filter signals it too; the event still goes on to the tab bar.
    if (alvo == m_abas && evento->type() == QEvent::MouseButtonDblClick)
        emit duploClique();
    if (alvo == m_abas && evento->type() == QEvent::KeyPress) {
        // The keyboard's way into a tab's commands (a click opens it for the mouse): Enter,
        // Space or Down on the focused tab opens its page and focuses its first command.
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Down:
            pExpandir();
            if (QWidget *pagina = m_paginas->currentWidget())
                if (auto *primeiro = pagina->findChild<QToolButton *>())
                    primeiro->setFocus(Qt::TabFocusReason);
            // Consumed, so the tab bar does not also act on the key.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}
