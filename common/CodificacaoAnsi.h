#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code page the ERP's Windows desktops use (WIN1252). Characters the code
// page lacks become "?".
QByteArray fParaAnsi(const QString &texto);
QString fDeAnsi(const QByteArray &bytes);
