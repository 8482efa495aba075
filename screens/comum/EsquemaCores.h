#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The colour schemes of the main window's ribbon: "Blue", "Black" and "Silver".
// Each is a style sheet of our own for the ribbon's tab bar and command groups.
QStringList fEsquemasCores();
// The known scheme of that name (compared without regard to case), else "Blue".
QString fEsquemaValido(const QString &nome);
// The style sheet of a scheme.
QString fFolhaEstilo(const QString &nome);
// Applies the scheme to a widget (the ribbon) and remembers it in its "esquemaCores" property.
void pAplicarEsquemaCores(QWidget *faixa, const QString &nome);
