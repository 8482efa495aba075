#pragma once

#include "data/login_state.h"
#include "erp/LoginUsuario.h"
#include "screens/login/TConfiguracoesConexao.h"

#include <QDialog>
#include <QStringList>

class IJanelaPrincipal;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The login window: server mode, database folder, user and password. A successful
// login fills the login state (user, rights, the stored work context), the main
// window's title and status bar, and closes the window with Accepted. Closing it
// without a login (its close button, or "Cancelar" at start-up) marks the user as
// logged out, closes the database and ends with Rejected: the program then ends.
class TFrmAbertura final : public QDialog
{
    Q_OBJECT
public:
    // bMenu: opened by Logout (a change of user). argumentos: the program's arguments
    // without its name; the first one may be the launch token.
    TFrmAbertura(TLoginState &estado, IJanelaPrincipal *principal, bool bMenu, const QStringList &argumentos,
                 QWidget *pai = nullptr);

    // Creates the window and shows it modally; true after a successful login.
    [[nodiscard]] static bool Abertura(TLoginState &estado, IJanelaPrincipal *principal, bool bMenu,
                                       const QStringList &argumentos, QWidget *pai = nullptr);

    // True at start; Logout clears it, so the launch token logs in only once.
    static bool PrimeiraEntrada;

    // "Logar": the login attempt.
    void gravarClick();
    // "Cancelar": logs the current user in again after a Logout; ends the program otherwise.
    void pCancelar();
    [[nodiscard]] bool fLoginConfirmado() const { return m_loginConfirmado; }
    // The launch token was recognised: the login of the settings' user follows shortly.
    [[nodiscard]] bool fEntradaAutomaticaPendente() const;

protected:
    void showEvent(QShowEvent *evento) override;
    [[nodiscard]] bool event(QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void reject() override;

private:
    void pCarregarConfiguracoes();
    void pModoServidorAlterado();
    [[nodiscard]] bool fValidarCampos();
    [[nodiscard]] bool fValidarUsuario();
    void pExibirVersaoBanco();
    void Logado();
    void pMostrarEspera(const QString &texto);
    void pEscolherPasta();
    void pSairSemLogin();

    TLoginState &m_estado;
    IJanelaPrincipal *m_principal;
    QStringList m_argumentos;
    TConfiguracoesConexao m_config;
    // What the login read, taken into the login state by Logado.
    TLoginState m_entrada;
    TContextoSalvo m_contextoSalvo;
    bool m_modoTrocaUsuario;
    bool m_modoReentrada = false;
    bool m_loginConfirmado = false;
    bool m_encerrando = false;
    bool m_ativada = false;

    QComboBox *m_modo;
    QLineEdit *m_servidor;
    QLineEdit *m_pasta;
    QPushButton *m_escolherPasta;
    QLineEdit *m_usuarioBox;
    QLineEdit *m_senha;
    QPushButton *m_logar;
    QPushButton *m_cancelar;
    QLabel *m_espera;
    QTimer *m_timer;
};
