#pragma once

#include "screens/comum/IJanelaPrincipal.h"

#include <QMainWindow>
#include <QStringList>

#include <array>

class TPainelStatus;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class TFaixaComandos;
struct TLoginState;

// The main window: the ribbon with every command, the quick-access toolbar, the
// child windows inside a multiple-document area, and the status bar with the
// connection, user, database version, environment and administrator panels. The
// title shows the work context.
class TmdiMenu final : public QMainWindow, public IJanelaPrincipal
{
    Q_OBJECT
public:
    // argumentos: the program's arguments without its name (the launch token).
    TmdiMenu(TLoginState &estado, const QStringList &argumentos, QWidget *pai = nullptr);
    ~TmdiMenu() override;

    // Runs the login at start (modal); false when it was cancelled: the program ends.
    [[nodiscard]] bool fEntrar();

    // IJanelaPrincipal
    void pDefinirTitulo(const QString &titulo) override;
    void pDefinirPainel(TPainel painel, const QString &texto) override;
    void pDefinirEsquemaCores(const QString &nome) override;
    [[nodiscard]] QIcon fIcone() const override;

    // Opens a registered window by name: a child window once (brought to the front
    // when already open), a modal window centred. Unknown names say "Disponível em breve".
    void pAbrirJanela(const QString &nome);
    // The open child window of that name, or nullptr.
    [[nodiscard]] QMdiSubWindow *fJanelaFilha(const QString &nome) const;
    QMdiArea *fAreaJanelas() const { return m_area; }
    TFaixaComandos *fFaixa() const { return m_faixa; }
    [[nodiscard]] QString fPainel(TPainel painel) const;
    // The width the panel asks for (its text and margin); it gets it when the bar has room.
    [[nodiscard]] int fLarguraPainel(TPainel painel) const;
    [[nodiscard]] QString fEsquemaCores() const;
    // The login state this window's login and work context write.
    TLoginState &fEstado() { return m_estado; }

    // The commands of the ribbon.
    void pLogout();
    void pAdicionarDados();
    void pExportacaoXml();
    void pAjuda();
    void pOrganizarHorizontal();
    void pOrganizarVertical();
    void pOrganizarIcones();
    void pRestaurarTudo();
    // "Fechar Tudo": asks every child window to close, and closes by force the ones
    // that refuse.
    void pFecharJanelasFilhas();
    // Leaves the program whatever its windows say (a termination signal): the open
    // dialogs are cancelled, the child windows closed, the user marked as logged out.
    void pEncerrar();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void pCriarFaixa();
    void pCriarBarraStatus();
    void pAjustarPaineis();
    void pAposLogin();
    [[nodiscard]] bool fAtualizarDados();

    TLoginState &m_estado;
    QStringList m_argumentos;
    QMdiArea *m_area;
    TFaixaComandos *m_faixa;
    QToolBar *m_acessoRapido;
    std::array<TPainelStatus *, QtdPaineis> m_paineis{};
    bool m_duploCliqueFaixa = false;
};
