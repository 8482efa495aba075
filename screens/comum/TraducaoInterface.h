#pragma once

#include <QString>

class QApplication;

// The interface's languages: Qt's own Portuguese texts (the standard buttons and
// dialogs) and, when the file "Traducao/Traducao_Reinf.ini" exists in the program's
// folder, its translations of the windows' texts (original text = translated text, in
// any section). Installed once at start-up; returns how many texts the file gave.
[[nodiscard]] int fCarregarTraducoes(QApplication &app, const QString &pastaPrograma);

// The translation of a text by the interface file, or the text itself.
[[nodiscard]] QString fTraduzirInterface(const QString &texto);
