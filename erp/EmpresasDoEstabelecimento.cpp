/*
 * Builds the list, or SQL condition, of the companies behind a company code.
 * fNumeroEstabelecimento tells an establishment (a nonzero number) from a head office.
 * fEstabelecimentos lists the companies whose head office is the code, limited by the login's
 * company filter.
 */
#include "erp/EmpresasDoEstabelecimento.h"

#include "data/login_state.h"
#include "erp/CodigoEmpresa.h"
#include "erp/TErpDAO.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

// Establishment number of the company (0 for a head office or a company not found).
int fNumeroEstabelecimento(const TErpDAO &dao, int empresa)
{
    auto q = dao.fCriarQuery();
    // A failed read or a missing row gives 0, so the code is then treated as a head office.
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Estab_Empr FROM TabGrEmpr WHERE Codig_Empr = ?"),
                    {empresa})
        || !q->next())
        return 0;
    return q->value(0).toInt();
}

QList<int> fEstabelecimentos(const TErpDAO &dao, int matriz)
{
    QList<int> codigos;
    auto q = dao.fCriarQuery();
    // The login's filter text is appended right after Codig_Empr and completes that condition.
    if (!dao.fAbrir(*q,
                    QStringLiteral("SELECT Codig_Empr FROM TabGrEmpr WHERE Matri_Empr = ?"
                                   " AND Codig_Empr")
                        + LoginState().FiltroEmpresas,
                    {matriz}))
        return codigos;
    while (q->next())
        codigos.append(q->value(0).toInt());
    return codigos;
}

} // namespace

QString fEmpresasDoEstabelecimento(const QString &empresa, bool incluirPropria, bool comoCondicao)
{
    const int codigo = fCodigoEmpresa(empresa);
    if (codigo == 0)
        return QString();

    TErpDAO dao;
    QList<int> codigos;
    if (fNumeroEstabelecimento(dao, codigo) != 0) {
        codigos.append(codigo);
    } else {
        codigos = fEstabelecimentos(dao, codigo);
        // The head office may list itself as its own head office. Removing it first and appending
        // it back keeps it to one entry, only when incluirPropria is set.
        codigos.removeAll(codigo);
        if (incluirPropria)
            codigos.append(codigo);
        // Head office 10 with establishments 12 and 11 and incluirPropria gives "10,11,12".
        std::sort(codigos.begin(), codigos.end());
    }

    QStringList textos;
    for (int c : codigos)
        textos.append(QString::number(c));
    QString resultado = textos.join(QLatin1Char(','));
    if (!comoCondicao)
        return resultado;
    // Reached only without incluirPropria and with no establishments, since incluirPropria always
    // adds the code itself.
    if (resultado.isEmpty())
        resultado = incluirPropria ? QString::number(codigo) : QStringLiteral("0");
    // Several codes give " In ( 10,11,12 ) ", and a single one gives " = 10".
    if (resultado.contains(QLatin1Char(',')))
        return QStringLiteral(" In ( ") + resultado + QStringLiteral(" ) ");
    return QStringLiteral(" = ") + resultado;
}
