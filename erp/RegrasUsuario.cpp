/*
 * Applies the rules for editing user rows on behalf of the logged user. The constructor reads
 * whether that user is a supervisor, and fAbrir loads or starts the TUsuario to edit. fGravar and
 * fExcluir run their checks on that TUsuario before writing through TUsuarioDAO. Each refusal
 * fills the optional TRecusa with a message and the field to focus. An empty message means the
 * cause was already shown or there is nothing to tell.
 */
#include "erp/RegrasUsuario.h"

#include "erp/Embaralhar.h"
#include "erp/TUsuarioDAO.h"

namespace {

// Always false, so callers can return it directly.
bool fRecusar(TRegrasUsuario::TRecusa *recusa, const QString &mensagem, TRegrasUsuario::TCampo campo)
{
    if (recusa)
        *recusa = {mensagem, campo};
    return false;
}

// The flag value of ACESS_USER (supervisor) and LOGON_USER (logged in).
const QString Sim = QStringLiteral("S");

} // namespace

TRegrasUsuario::TRegrasUsuario(const QString &logado)
    : FLogado(logado)
{
    TTabReUser usuario;
    bool existe = false;
    // A failed read was shown to the user and grants nothing.
    FSupervisor = TUsuarioDAO().fLer(logado, usuario, existe) && existe && usuario.ACESS_USER == Sim;
}

bool TRegrasUsuario::fPodeMudarSupervisor(const QString &nome) const
{
    // Supervisors may change the flag of others only, so no one can demote themselves.
    return FSupervisor && nome != FLogado;
}

std::optional<TRegrasUsuario::TUsuario> TRegrasUsuario::fAbrir(const QString &nome, TRecusa *recusa) const
{
    TUsuario aberto;
    // Trimmed and upper-cased, as the login compares names.
    aberto.Nome = nome.trimmed().toUpper();
    if (aberto.Nome.isEmpty()) {
        fRecusar(recusa, QStringLiteral("Informe o Usuário !"), TCampo::Usuario);
        return std::nullopt;
    }
    // A user who is not a supervisor may open only their own row.
    if (!FSupervisor && aberto.Nome != FLogado) {
        fRecusar(recusa, QStringLiteral("Operação não permitida. Usuário deve ser supervisor !"), TCampo::Usuario);
        return std::nullopt;
    }
    TTabReUser linha;
    bool existe = false;
    if (!TUsuarioDAO().fLer(aberto.Nome, linha, existe)) {
        // A failed read leaves an empty message.
        fRecusar(recusa, QString(), TCampo::Usuario);
        return std::nullopt;
    }
    // A name that is not found comes back as built, to be created when it is saved.
    if (!existe)
        return aberto;
    aberto.Novo = false;
    aberto.Logado = linha.LOGON_USER == Sim;
    // Someone else's row is not changed under them.
    if (aberto.Logado && aberto.Nome != FLogado) {
        fRecusar(recusa, QStringLiteral("Operação não permitida. Usuário logado !"), TCampo::Usuario);
        return std::nullopt;
    }
    aberto.Supervisor = linha.ACESS_USER == Sim;
    // Kept scrambled, for fConferirGravacao to compare with the typed current password.
    aberto.SenhaGuardada = linha.SENHA_USER.valor();
    return aberto;
}

bool TRegrasUsuario::fConferirGravacao(const TUsuario &usuario, const TGravacao &gravacao, TRecusa *recusa) const
{
    const QString atual = gravacao.SenhaAtual.trimmed();
    const QString nova = gravacao.NovaSenha.trimmed();
    const bool proprio = usuario.Nome == FLogado;
    // The current password is checked when it is typed, or when users change their own password. A
    // supervisor may set another user's password without it. With a blank typed current password,
    // digitada is null and matches only a blank stored one.
    if (!usuario.Novo && (!atual.isEmpty() || (proprio && !nova.isEmpty()))) {
        // Compared scrambled, as the login compares; with no scrambling key configured
        // nothing matches (and the user was told why).
        const QString digitada = atual.isEmpty() ? QString() : fEmbaralhar(atual);
        if ((!atual.isEmpty() && digitada.isNull()) || digitada != usuario.SenhaGuardada)
            return fRecusar(recusa, QStringLiteral("Senha Atual inválida !"), TCampo::SenhaAtual);
    }
    // A new password is optional, but when given it must have 6 characters after trimming.
    if (!nova.isEmpty() && nova.size() != 6)
        return fRecusar(recusa, QStringLiteral("Informe a Nova Senha com 6 caracteres !"), TCampo::NovaSenha);
    // The confirmation is compared untrimmed, so an extra space refuses.
    if (gravacao.NovaSenha != gravacao.Confirmacao)
        return fRecusar(recusa, QStringLiteral("Erro na confirmação da senha !"), TCampo::Confirmacao);
    return true;
}

bool TRegrasUsuario::fGravar(const TUsuario &usuario, const TGravacao &gravacao, TRecusa *recusa) const
{
    if (!fConferirGravacao(usuario, gravacao, recusa))
        return false;
    TTabReUser linha;
    linha.DESCR_USER = usuario.Nome;
    const QString nova = gravacao.NovaSenha.trimmed();
    // With a blank new password, SENHA_USER is left unset in the row sent to Gravar.
    if (!nova.isEmpty()) {
        const QString embaralhada = fEmbaralhar(nova);
        // Without the scrambling key a password is never stored (the user was told).
        if (embaralhada.isNull())
            return fRecusar(recusa, QString(), TCampo::NovaSenha);
        linha.SENHA_USER = embaralhada;
    }
    // The form's supervisor choice is used only when the logged user may change it; otherwise the
    // opened row's flag is written back.
    const bool supervisor = fPodeMudarSupervisor(usuario.Nome) ? gravacao.Supervisor : usuario.Supervisor;
    linha.ACESS_USER = supervisor ? Sim : QStringLiteral("N");
    if (!TUsuarioDAO().Gravar(linha))
        return fRecusar(recusa, QString(), TCampo::Usuario);
    return true;
}

bool TRegrasUsuario::fConferirExclusao(const TUsuario &usuario, TRecusa *recusa) const
{
    // A row not yet saved cannot be deleted, and no message is given.
    if (usuario.Novo)
        return fRecusar(recusa, QString(), TCampo::Usuario);
    // A logged-in user's row is refused, with the focus set on SenhaAtual.
    if (usuario.Logado)
        return fRecusar(recusa, QStringLiteral("Operação não permitida. Usuário logado !"), TCampo::SenhaAtual);
    return true;
}

bool TRegrasUsuario::fExcluir(const TUsuario &usuario, TRecusa *recusa) const
{
    if (!fConferirExclusao(usuario, recusa))
        return false;
    if (!TUsuarioDAO().Excluir(usuario.Nome))
        return fRecusar(recusa, QString(), TCampo::Usuario);
    return true;
}
