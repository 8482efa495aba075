#pragma once

#include "data/data_module.h"
#include "erp/CamposConsulta.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

// Base of the data-access classes of the event data sources: every value is bound,
// and a read that fails raises EFonteDados with the database's message instead of
// returning an empty result that would become an event with wrong figures.
class TFonteDadosDAO : public TCustomDAO
{
protected:
    // The query run with the values bound in order, positioned before its first row.
    [[nodiscard]] std::unique_ptr<QSqlQuery> fLer(const QString &sql, const QVariantList &valores) const;

    // A read run again with other values for every row of a batch: prepared once for the
    // reader (which lives for one batch), its columns resolved once.
    struct TLeituraRepetida
    {
        std::unique_ptr<QSqlQuery> Query;
        std::unique_ptr<TLinhaConsulta> Linha;
    };
    // As fLer, on the reader's prepared statement of that text.
    [[nodiscard]] TLeituraRepetida &fLerRepetida(const QString &sql, const QVariantList &valores) const;

private:
    mutable std::map<QString, std::unique_ptr<TLeituraRepetida>> FRepetidas;
};
