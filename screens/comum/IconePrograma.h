#pragma once

#include <QIcon>

// The program's icon (drawn once: a blue square with "R"), used by every window.
[[nodiscard]] QIcon fIconePrograma();
