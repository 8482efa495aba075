#pragma once

// The program runs with administrator rights (on Linux: as root).
[[nodiscard]] bool fModoAdministrador();

// Visibility of a bar item of the windows: true -> always, false -> never.
enum class TVisibilidadeItem { Sempre, Nunca };
TVisibilidadeItem fVisibilidade(bool visivel);
