#pragma once

#include "erp/TErpDAO.h"
#include "erp/TTabReParg.h"

#include <memory>

class TParamDAO : public TErpDAO
{
public:
    // The row (module, code, company) in a new object; empty texts and 0 when there
    // is none or the company is not a number.
    std::unique_ptr<TTabReParg> Obter(const QString &StrMod, const QString &StrCod,
                                      const QString &StrEmp) const;
    // Updates the row of the object's module, code and company, or inserts it; on
    // failure the user sees "Não foi possível alterar o registro".
    [[nodiscard]] bool Gravar(const TTabReParg &Obj) const;
};
