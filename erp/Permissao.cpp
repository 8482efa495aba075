#include "erp/Permissao.h"

#include "data/login_state.h"
#include "erp/CodigoEmpresa.h"
#include "erp/TErpDAO.h"

#include <QRegularExpression>

#include <optional>

namespace {

// The access tables carry the module in their names (TabREEusu, TabREgrui).
std::optional<QString> fTabela(const QString &sufixo)
{
    static const QRegularExpression modulo(QStringLiteral("^[A-Za-z]{2}$"));
    const QString m = LoginState().ModuloSistema;
    if (!modulo.match(m).hasMatch())
        return std::nullopt;
    return QStringLiteral("Tab") + m + sufixo;
}

// The single number a counting statement returns; nullopt when it fails.
std::optional<qlonglong> fContar(const QString &sql, const QVariantList &valores)
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, sql, valores) || !q->next())
        return std::nullopt;
    return q->value(0).toLongLong();
}

} // namespace

bool fTemPermissao(const QString &empresa, const QString &tipo)
{
    const TLoginState &login = LoginState();
    if (login.AcessoTotal)
        return true;

    const auto eusu = fTabela(QStringLiteral("Eusu"));
    const auto grui = fTabela(QStringLiteral("grui"));
    if (!eusu || !grui)
        return false;
    const QString usuario = login.UsuarioLogado;

    const auto linhas = fContar(QStringLiteral("SELECT COUNT(*) FROM ") + *eusu
                                    + QStringLiteral(" WHERE Usuar_Eusu = ?"),
                                {usuario});
    if (!linhas)
        return false;
    if (*linhas == 0)
        return true;

    const int codigo = fCodigoEmpresa(empresa);
    std::optional<qlonglong> faltando;
    if (codigo != 0 && tipo.trimmed().toUpper() == QStringLiteral("GRUPO")) {
        // Every company of the group must be in the user's list.
        faltando = fContar(QStringLiteral("SELECT COUNT(*) FROM ") + *grui
                               + QStringLiteral(" G WHERE G.Grupo_Grui = ? AND NOT EXISTS"
                                                " (SELECT 1 FROM ")
                               + *eusu
                               + QStringLiteral(" E WHERE E.Usuar_Eusu = ?"
                                                " AND E.Empre_Eusu = G.Empre_Grui)"),
                           {codigo, usuario});
    } else if (codigo != 0) {
        const auto concedidas = fContar(QStringLiteral("SELECT COUNT(*) FROM ") + *eusu
                                            + QStringLiteral(" WHERE Usuar_Eusu = ?"
                                                             " AND Empre_Eusu = ?"),
                                        {usuario, codigo});
        return concedidas && *concedidas > 0;
    } else {
        // All companies: every company of the lists the user chooses from must be in
        // the user's list. Comparing the sets, not the row counts, keeps rows of
        // deleted companies from adding up to a right the user was never given.
        faltando = fContar(QStringLiteral("SELECT COUNT(*) FROM TabGrEmpr A WHERE A.Codig_Empr")
                               + login.FiltroEmpresas
                               + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + *eusu
                               + QStringLiteral(" E WHERE E.Usuar_Eusu = ?"
                                                " AND E.Empre_Eusu = A.Codig_Empr)"),
                           {usuario});
    }
    return faltando && *faltando == 0;
}
