#pragma once

#include <QString>

// Files and folders of secrets and keys: made readable by their owner only from the
// moment they exist, never opened first and closed afterwards.
namespace ArquivoPrivado {

// Makes the folder (and missing parents) with mode 0700 for the folders it creates;
// a folder that already exists keeps its mode. False when it cannot be made.
[[nodiscard]] bool fCriarPasta(const QString &pasta);
// Makes an empty file with mode 0600 in a folder made as above, unless it exists.
// False when it does not exist and cannot be made.
[[nodiscard]] bool fGarantirArquivo(const QString &arquivo);

} // namespace ArquivoPrivado
