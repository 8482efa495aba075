#pragma once

#include <QString>

// The program's folder, ending in a separator, where "Log_Interno", "docs" and the
// other folders beside the program live. Until someone sets it, it is
// $CORVEX_REINF_HOME when set (for installs whose program folder is read-only),
// else the folder of the running executable.
QString fCaminhoAplicacao();
// Set by the main window from the login state; an empty text brings back the default.
void pDefinirCaminhoAplicacao(const QString &caminho);
