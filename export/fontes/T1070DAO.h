#pragma once

#include "data/data_module.h"
#include "erp/TTabFpProc.h"
#include "erp/TTabFpSusp.h"

#include <QList>

#include <memory>

// Reads a process of the ERP and its suspensions for the R-1070 data source.
// A database error raises std::runtime_error with the database's message.
class T1070DAO : public TCustomDAO
{
public:
    // The process of that number held by the company or one of its establishments,
    // with the municipality of its court; every field empty when there is none.
    std::unique_ptr<TTabFpProc> ObterProcesso(int empresa, const QString &numero) const;
    // The suspensions of the company's process, in database order. The list belongs to
    // the DAO and is refilled by every call.
    const QList<TTabFpSusp> &ObterListaSuspensoes(int empresa, const QString &numero);

private:
    QList<TTabFpSusp> FResultadoObterListaSuspensoes;
};
