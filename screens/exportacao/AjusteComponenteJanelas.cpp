/*
 * Holds one process-wide component adjustment in a function-local static; setting replaces it, and
 * the getter returns that same object.
 */
#include "screens/exportacao/AjusteComponenteJanelas.h"

namespace {

TAjusteComponente &fAjuste()
{
    static TAjusteComponente ajuste;
    return ajuste;
}

} // namespace

void pDefinirAjusteComponenteJanelas(TAjusteComponente ajuste) { fAjuste() = std::move(ajuste); }

const TAjusteComponente &fAjusteComponenteJanelas() { return fAjuste(); }
