#pragma once

#include <QString>
#include <QStringList>

class QApplication;

// The desktop program: the message boxes, the translations, the login and the main
// window, then the message loop. pastaPadrao: the database folder used when the
// settings name none. Returns the process exit status (0 also for a cancelled login).
[[nodiscard]] int fExecutarJanelas(QApplication &app, const QStringList &argumentos, const QString &pastaPadrao);

