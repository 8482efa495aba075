/*
 * Writes the user's logon flag and work context into TabReUser and reads the database version from
 * TabGrSyst, each through one statement with bound values.
 */
#include "erp/TSessaoUsuarioDAO.h"

bool TSessaoUsuarioDAO::fMarcarLogon(const QString &usuario, bool logado) const
{
    auto q = fCriarQuery();
    if (!fPreparar(*q, QStringLiteral("UPDATE TabReUser SET Logon_User = ? WHERE Descr_User = ?"),
                   {logado ? QStringLiteral("S") : QStringLiteral("N"), usuario}))
        return false;
    return fExecutarGravacao(*q);
}

QVariant TSessaoUsuarioDAO::fVersaoBanco() const
{
    auto q = fCriarQuery();
    // FIRST 1 reads a single row even when the table holds more. A failed open and an empty table
    // both give the null QVariant.
    if (!fAbrir(*q, QStringLiteral("SELECT FIRST 1 Vsfol_Syst FROM TabGrSyst"), {}) || !q->next())
        return QVariant();
    return q->value(0);
}

bool TSessaoUsuarioDAO::fGravarContexto(const QString &usuario, int empresa, const QString &competencia,
                                        int pagamento, int processamento, const QString &ambiente) const
{
    static const QString Mensagem = QStringLiteral("Não foi possível alterar os dados do usuário !");
    // The null QVariant binds SQL NULL in the procedure slots this method does not set.
    const QVariant nulo;
    auto q = fCriarQuery();
    // Only the first character of the processing type and of the environment is sent:
    // processamento 12 goes as "1".
    if (!fPreparar(*q,
                   QStringLiteral("EXECUTE PROCEDURE SPREUSER_UPD(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {usuario, nulo, empresa, competencia, pagamento, QString::number(processamento).left(1), nulo,
                    nulo, ambiente.left(1), nulo, nulo, nulo, nulo, nulo},
                   Mensagem))
        return false;
    return fExecutarGravacao(*q, Mensagem);
}
