/*
 * Lists companies and groups for the context window, each as rows of columns in select order,
 * empty when the read fails.
 */
#include "erp/TListaContextoDAO.h"

#include "data/login_state.h"
#include "erp/CamposConsulta.h"

QList<QVariantList> TListaContextoDAO::fEmpresas(const QString &pesquisa, TSituacao situacao,
                                                bool somenteObrigadas) const
{
    QString sql = QStringLiteral("SELECT A.Codig_Empr, A.Razao_Empr, B.Fanta_Empr, A.Nocgc_Empr FROM TabGrEmpr A"
                                 " LEFT JOIN TabAdEmpr B ON B.Codig_Empr = A.Codig_Empr"
                                 " LEFT JOIN TabGrEmp2 C ON C.Codig_Emp2 = A.Codig_Empr"
                                 " WHERE A.Codig_Empr")
                  + LoginState().FiltroEmpresas;
    QVariantList valores;
    if (somenteObrigadas)
        sql += QStringLiteral(" AND C.Esoci_Emp2 = 'S'");
    // Active companies are those without an end date, closed ones those with one.
    if (situacao == TSituacao::Ativas)
        sql += QStringLiteral(" AND A.FiMat_Empr IS NULL");
    else if (situacao == TSituacao::Encerradas)
        sql += QStringLiteral(" AND A.FiMat_Empr IS NOT NULL");
    // For all situations the pattern always applies, so a blank search gives "%%", which leaves
    // out companies whose name is null; for the other two a blank search skips the condition.
    if (situacao == TSituacao::Todas || !pesquisa.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(A.Razao_Empr) LIKE ?");
        valores << QString(QLatin1Char('%') + pesquisa.toUpper() + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY A.Razao_Empr");
    auto q = fCriarQuery();
    if (!fAbrir(*q, sql, valores))
        return {};
    return CamposConsulta::fLinhas(*q);
}

QList<QVariantList> TListaContextoDAO::fGrupos(const QString &pesquisa) const
{
    auto q = fCriarQuery();
    // The search text is passed to the stored procedure as given, without pattern or case change.
    if (!fAbrir(*q, QStringLiteral("SELECT Codig_Gruc, Descr_Gruc FROM SPFIGRUC_APR(?, 2)"), {pesquisa}))
        return {};
    return CamposConsulta::fLinhas(*q);
}
