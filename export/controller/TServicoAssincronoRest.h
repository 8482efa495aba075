#pragma once

#include "export/controller/IServicoAssincrono.h"

#include <memory>

class IProgresso;
class TCvxReinf;

// The asynchronous reception over the REST client of the component (its certificate,
// its endpoint table, the server verified with the extra CA file). A service that asks
// for a pause (423, 429) is asked again after the waits of the back-off policy, a few
// times, never in a tight loop; during a wait `progresso` processes pending events, so
// the window that started the send or query keeps painting.
[[nodiscard]] std::unique_ptr<IServicoAssincrono> fCriarServicoAssincrono(TCvxReinf &componente,
                                                                         IProgresso &progresso);
