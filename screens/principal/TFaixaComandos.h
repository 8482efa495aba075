#pragma once

#include <QIcon>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

// The ribbon: the application button, a tab bar, and under it one page of command
// groups per tab (large buttons with their captions). Collapsed, only the tabs show;
// a click on a tab opens its page until the next command.
class TFaixaComandos final : public QWidget
{
    Q_OBJECT
public:
    explicit TFaixaComandos(QWidget *pai = nullptr);

    // A new tab; the groups added next go into it.
    void pAdicionarAba(const QString &titulo);
    void pAdicionarGrupo(const QString &titulo);
    // A large button of the current group; the action carries caption, hint and command.
    QToolButton *pAdicionarComando(QAction *acao);
    void pSelecionarAba(int indice);

    void pRecolher();
    void pExpandir();
    [[nodiscard]] bool fRecolhida() const;

    QMenu *fMenuAplicacao() const { return m_menuAplicacao; }
    QTabBar *fAbas() const { return m_abas; }

signals:
    void duploClique();

protected:
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    [[nodiscard]] bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QToolButton *m_botaoAplicacao;
    QMenu *m_menuAplicacao;
    QTabBar *m_abas;
    QStackedWidget *m_paginas;
    QHBoxLayout *m_grupoAtual = nullptr;
    QHBoxLayout *m_paginaAtual = nullptr;
};
