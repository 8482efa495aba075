#pragma once

#include "EstadoReinf.h"

#include <libxml/tree.h>

#include <string>

namespace ServicoReinf {

// "1234,56" → 123456 cents; an empty or unreadable value is 0.
int64_t fCentavos(const std::string &valor);

// The totals an accepted event adds to its receipt: the withholding of R-2010 and
// R-2020 and the contribution of R-2060, read from the event element ("evtServTom"…).
TTotaisEvento fTotaisDoEvento(const xmlNode *evento, const std::string &tpEv);

} // namespace ServicoReinf
