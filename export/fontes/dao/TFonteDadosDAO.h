#pragma once

#include "data/data_module.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

// Base of the data-access classes of the event data sources: every value is bound,
// and a read that fails raises EFonteDados with the database's message instead of
// returning an empty result that would become an event with wrong figures.
class TFonteDadosDAO : public TCustomDAO
{
protected:
    // The query run with the values bound in order, positioned before its first row.
    [[nodiscard]] std::unique_ptr<QSqlQuery> fLer(const QString &sql, const QVariantList &valores) const;
};
