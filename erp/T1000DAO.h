#pragma once

#include "erp/TErpDAO.h"
#include "erp/TTabGrEmpr.h"

#include <memory>

// Reads a company with its supplementary data and its fiscal data of the work period,
// as the contributor-information event needs them.
class T1000DAO : public TErpDAO
{
public:
    // A new company record (with both parts) for the company code, if the code passes
    // the logged user's company filter; every field empty or 0 when no row matches.
    std::unique_ptr<TTabGrEmpr> Obter(int empresa) const;
};
