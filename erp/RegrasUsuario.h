#pragma once

#include <QString>

#include <optional>

// The rules of the users window, without the window: who may open which user, when a
// password change is accepted and when a user may be deleted. Every user changes
// their own password; only a supervisor opens, creates, deletes the other users and
// says who is a supervisor, never while the other user is logged in. Passwords are
// compared and kept scrambled (fEmbaralhar).
class TRegrasUsuario
{
public:
    // The box a refusal concerns.
    enum class TCampo { Usuario, SenhaAtual, NovaSenha, Confirmacao };

    struct TRecusa
    {
        // Empty when the user was already told (a failed read or write).
        QString Mensagem;
        TCampo Campo = TCampo::Usuario;
    };

    // The user being edited, as it was read.
    struct TUsuario
    {
        QString Nome;
        bool Novo = true;
        bool Supervisor = false;
        bool Logado = false;
        // Scrambled, trimmed.
        QString SenhaGuardada;
    };

    // What the window typed for a save.
    struct TGravacao
    {
        QString SenhaAtual;
        QString NovaSenha;
        QString Confirmacao;
        bool Supervisor = false;
    };

    // The rules for the logged user `logado` (whose supervisor flag is read now).
    explicit TRegrasUsuario(const QString &logado);

    [[nodiscard]] bool fSupervisor() const { return FSupervisor; }
    // Whether the supervisor flag of this user may be changed: by a supervisor, on
    // someone else.
    [[nodiscard]] bool fPodeMudarSupervisor(const QString &nome) const;

    // Opens a user by name (trimmed, upper case): the row read, or a new user when there
    // is none. Refused: a blank name ("Informe o Usuário !"), another user for who is
    // not a supervisor ("Operação não permitida. Usuário deve ser supervisor !"),
    // another user who is logged in ("Operação não permitida. Usuário logado !").
    [[nodiscard]] std::optional<TUsuario> fAbrir(const QString &nome, TRecusa *recusa) const;

    // The checks of a save: the current password (scrambled) must match when it was
    // typed, or when one changes one's own password ("Senha Atual inválida !"); a new
    // password has 6 characters ("Informe a Nova Senha com 6 caracteres !") and equals
    // its confirmation ("Erro na confirmação da senha !").
    [[nodiscard]] bool fConferirGravacao(const TUsuario &usuario, const TGravacao &gravacao, TRecusa *recusa) const;
    // The checks, then the row written: the new password scrambled (none typed keeps
    // the old one); the supervisor flag only where it may be changed.
    [[nodiscard]] bool fGravar(const TUsuario &usuario, const TGravacao &gravacao, TRecusa *recusa) const;

    // Refused for a new user (nothing to delete) and for a logged-in user ("Operação
    // não permitida. Usuário logado !", at the current password's box).
    [[nodiscard]] bool fConferirExclusao(const TUsuario &usuario, TRecusa *recusa) const;
    // The checks, then the row deleted.
    [[nodiscard]] bool fExcluir(const TUsuario &usuario, TRecusa *recusa) const;

private:
    QString FLogado;
    bool FSupervisor = false;
};
