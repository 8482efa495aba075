#pragma once

#include <functional>

class TCvxReinf;

// What every component a window of the export creates gets after its set-up and before
// it signs or queries: the endpoint file, an extra trusted CA, the schema folder of an
// installation that keeps them elsewhere. None by default. The windows take it when
// they are created.
using TAjusteComponente = std::function<void(TCvxReinf &)>;
void pDefinirAjusteComponenteJanelas(TAjusteComponente ajuste);
[[nodiscard]] const TAjusteComponente &fAjusteComponenteJanelas();
