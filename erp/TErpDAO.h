#pragma once

#include "data/data_module.h"

#include <QSqlQuery>
#include <QVariantList>

// Base of the data-access classes of the ERP master data. The shared routines
// (parameters, environment, rights) use it too, so every read runs on the one
// connection and its default transaction and reports failures the same way.
class TErpDAO : public TCustomDAO
{
public:
    using TCustomDAO::fCriarQuery;
    using TCustomDAO::fExecutarGravacao;

    // Prepares the statement, binds the values in order and runs it. On failure the
    // user sees the database's message and the result is false.
    [[nodiscard]] bool fAbrir(QSqlQuery &query, const QString &sql, const QVariantList &valores) const;
    // Prepares the statement and binds the values, ready for fExecutarGravacao; on a
    // failed preparation the user sees the message given and the result is false.
    [[nodiscard]] bool fPreparar(QSqlQuery &query, const QString &sql, const QVariantList &valores,
                   const QString &mensagemErro = QString()) const;
};
