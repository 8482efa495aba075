/*
 * Shared helpers of the ERP data classes: fAbrir prepares, binds in order and runs a read, telling
 * the user the database's error; fPreparar only prepares and binds.
 */
#include "erp/TErpDAO.h"

#include "common/Mensagens.h"

#include <QSqlError>

bool TErpDAO::fAbrir(QSqlQuery &query, const QString &sql, const QVariantList &valores) const
{
    query.setForwardOnly(true);
    if (query.prepare(sql)) {
        for (const QVariant &v : valores)
            query.addBindValue(v);
        if (query.exec())
            return true;
    }
    pMostrarErro(QStringLiteral("Não foi possível ler o banco de dados: %1")
                     .arg(query.lastError().text()));
    return false;
}

bool TErpDAO::fPreparar(QSqlQuery &query, const QString &sql, const QVariantList &valores,
                        const QString &mensagemErro) const
{
    if (!query.prepare(sql)) {
        // An empty message means the caller reports the failure itself.
        if (!mensagemErro.isEmpty())
            pMostrarAviso(mensagemErro);
        return false;
    }
    for (const QVariant &v : valores)
        query.addBindValue(v);
    return true;
}
