#pragma once

#include "erp/RegrasUsuario.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

// "Usuários": every user changes their own password here; supervisors also create,
// change and delete the other users and say who is a supervisor.
class TFrmUsuario : public QWidget
{
    Q_OBJECT
public:
    // consultarUsuario: the users' lookup ("TABREUSER"); returns the chosen name, or an
    // empty text when the lookup was closed without a choice.
    // abrirAjuda: opens the help page of this window.
    explicit TFrmUsuario(QWidget *pai = nullptr, std::function<QString()> consultarUsuario = {},
                         std::function<void()> abrirAjuda = {});

    // Puts the name in the user box and opens it, as Enter in that box does; false on a
    // refusal (shown to the user).
    [[nodiscard]] bool fAbrirUsuario(const QString &nome);

    // What is being edited: 0 nothing, 2 a new user, 3 an existing user.
    [[nodiscard]] int fEstado() const { return IntDados; }

private:
    void pLimparCampos();
    void pHabilitarEdicao(bool edicao);
    [[nodiscard]] bool fValidarUsuario();
    void pGravar();
    void pExcluirUsuario();
    void pCancelar();
    void pConsultar();
    // Shows a refusal (when it has a message) and puts the focus back on the box concerned.
    void pRecusar(const TRegrasUsuario::TRecusa &recusa);

    std::function<QString()> FConsultarUsuario;
    std::function<void()> FAbrirAjuda;

    TRegrasUsuario FRegras;
    // The user opened for editing.
    std::optional<TRegrasUsuario::TUsuario> FUsuario;
    int IntDados = 0;

    QLineEdit *EdtUsuario = nullptr;
    QLineEdit *EdtSenhaAtual = nullptr;
    QLineEdit *EdtNovaSenha = nullptr;
    QLineEdit *EdtConfirmacao = nullptr;
    QCheckBox *ChkSupervisor = nullptr;
    QPushButton *BtnConsultar = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnHelp = nullptr;
    QPushButton *BtnCancelar = nullptr;
    QPushButton *BtnGravar = nullptr;
    QStatusBar *StbMensagem = nullptr;
};
