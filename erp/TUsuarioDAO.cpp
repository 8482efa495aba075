/*
 * Reads, saves and deletes TabReUser rows keyed by the user's name. Gravar reads the row through
 * fLer first and then picks fAlterar when the name is found and fIncluir when it is not. Obter
 * wraps fLer and ignores its result. Each write prepares a statement with bound values and then
 * executes it with the message for its operation.
 */
#include "erp/TUsuarioDAO.h"

#include "erp/CamposConsulta.h"

namespace {

const QString MsgAlterar = QStringLiteral("Não foi possível alterar o registro");
const QString MsgInserir = QStringLiteral("Não foi possível inserir o registro");
const QString MsgExcluir = QStringLiteral("Não foi possível excluir o registro");

} // namespace

bool TUsuarioDAO::fLer(const QString &cDescricao, TTabReUser &usuario, bool &existe) const
{
    // Reset first, so a failed read or a missing user both report existe false.
    existe = false;
    auto q = fCriarQuery();
    if (!fAbrir(*q,
                QStringLiteral("SELECT Descr_User, Acess_User, Logon_User, Senha_User FROM TabReUser"
                               " WHERE Descr_User = ?"),
                {cDescricao}))
        return false;
    // Only the first row with that name is copied. When there is no row, usuario is left untouched
    // and the method still returns true.
    if (q->next()) {
        existe = true;
        usuario.DESCR_USER = CamposConsulta::fTexto(*q, QStringLiteral("DESCR_USER"));
        usuario.ACESS_USER = CamposConsulta::fTexto(*q, QStringLiteral("ACESS_USER"));
        usuario.LOGON_USER = CamposConsulta::fTexto(*q, QStringLiteral("LOGON_USER"));
        usuario.SENHA_USER = CamposConsulta::fTexto(*q, QStringLiteral("SENHA_USER"));
    }
    return true;
}

std::unique_ptr<TTabReUser> TUsuarioDAO::Obter(const QString &cDescricao) const
{
    auto usuario = std::make_unique<TTabReUser>();
    bool existe = false;
    // A failed read was shown to the user and leaves the blank user, as does a missing one.
    static_cast<void>(fLer(cDescricao, *usuario, existe));
    return usuario;
}

bool TUsuarioDAO::Gravar(const TTabReUser &Obj) const
{
    TTabReUser atual;
    bool existe = false;
    // A failed read must not turn a change into an insert of a second row.
    if (!fLer(Obj.DESCR_USER, atual, existe))
        return false;
    return existe ? fAlterar(Obj) : fIncluir(Obj);
}

bool TUsuarioDAO::fAlterar(const TTabReUser &Obj) const
{
    auto q = fCriarQuery();
    // An empty password leaves Senha_User out of the UPDATE, so saving a user without one keeps
    // the stored password.
    const bool comSenha = !Obj.SENHA_USER.isEmpty();
    QString sql = QStringLiteral("UPDATE TabReUser SET Descr_User = ?, Acess_User = ?");
    QVariantList valores = {Obj.DESCR_USER, Obj.ACESS_USER.valor()};
    if (comSenha) {
        sql += QStringLiteral(", Senha_User = ?");
        valores << Obj.SENHA_USER.valor();
    }
    sql += QStringLiteral(" WHERE Descr_User = ?");
    // The WHERE binds the same name that is being set, so this update never renames a user.
    valores << Obj.DESCR_USER;
    if (!fPreparar(*q, sql, valores, MsgAlterar))
        return false;
    return fExecutarGravacao(*q, MsgAlterar);
}

bool TUsuarioDAO::fIncluir(const TTabReUser &Obj) const
{
    auto q = fCriarQuery();
    // The new row's logon flag is fixed to 'N' in the SQL; the object's LOGON_USER is not written.
    if (!fPreparar(*q,
                   QStringLiteral("INSERT INTO TabReUser (Descr_User, Senha_User, Acess_User,"
                                  " Logon_User) VALUES (?, ?, ?, 'N')"),
                   {Obj.DESCR_USER, Obj.SENHA_USER.valor(), Obj.ACESS_USER.valor()}, MsgInserir))
        return false;
    return fExecutarGravacao(*q, MsgInserir);
}

bool TUsuarioDAO::Excluir(const QString &cDescricao) const
{
    auto q = fCriarQuery();
    if (!fPreparar(*q, QStringLiteral("DELETE FROM TabReUser WHERE Descr_User = ?"), {cDescricao},
                   MsgExcluir))
        return false;
    return fExecutarGravacao(*q, MsgExcluir);
}
