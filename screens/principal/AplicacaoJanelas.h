#pragma once

#include <QString>
#include <QStringList>

class QApplication;

// The desktop program: the message boxes, the translations, the login and the main
// window, then the message loop. pastaPadrao: the database folder used when the
// settings name none. Returns the process exit status (0 also for a cancelled login).
[[nodiscard]] int fExecutarJanelas(QApplication &app, const QStringList &argumentos, const QString &pastaPadrao);

// The pictures of the windows: logs in as the given user on the database of the
// settings, opens each window and saves a PNG of it in the folder (with its title
// drawn above it, as a window manager would show it). Returns 0, or 1 when a window
// could not be opened or saved (the reason on standard error). empresaEnvio: a company
// whose events the export workbench sends for its pictures (0: no workbench).
[[nodiscard]] int fCapturarJanelas(QApplication &app, const QString &pasta, const QString &pastaPadrao, const QString &usuario,
                     const QString &senha, int empresaEnvio = 0);
