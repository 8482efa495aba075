#include "erp/Parametros.h"

#include "common/Mensagens.h"
#include "erp/CodigoEmpresa.h"
#include "erp/TErpDAO.h"
#include "erp/TParamDAO.h"

namespace {

// The value of one row through the procedure the login keeps current; empty when
// there is no row. A private query, so the shared data sets keep what callers read.
QString fValorDaLinha(const QString &modulo, const QString &codigo, int empresa)
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Valor_Parg FROM SpReParg_Uni(?, ?, ?)"),
                    {modulo, codigo, empresa})
        || !q->next())
        return QString();
    return q->value(0).toString();
}

} // namespace

QString fObterParametro(const QString &modulo, const QString &codigo, const QString &empresa)
{
    const int nEmpresa = fCodigoEmpresa(empresa);
    const QString valor = fValorDaLinha(modulo, codigo, nEmpresa);
    if (valor.trimmed().isEmpty() && nEmpresa > 0)
        return fValorDaLinha(modulo, codigo, 0).trimmed();
    return valor;
}

bool pGravarParametro(const QString &modulo, const QString &codigo, const QString &valor,
                      const QString &empresa)
{
    bool numero = false;
    const int nEmpresa = empresa.trimmed().toInt(&numero);
    if (!numero) {
        pMostrarAviso(QStringLiteral("Não foi possível alterar o registro"));
        return false;
    }
    TTabReParg parametro;
    parametro.MODUL_PARG = modulo;
    parametro.CODIG_PARG = codigo;
    parametro.EMPRE_PARG = nEmpresa;
    parametro.VALOR_PARG = valor;
    return TParamDAO().Gravar(parametro);
}
