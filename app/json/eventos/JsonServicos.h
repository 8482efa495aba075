#pragma once

#include "app/json/TObjetoJson.h"
#include "reinf/documents/TTotaisServicos.h"

// The totals, invoices and processes that the entries of R-2010 and R-2020 share.
void pLerTotaisServicos(TObjetoJson &o, TTotaisServicos &totais);
