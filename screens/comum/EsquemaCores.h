#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The colour schemes of the main window's ribbon: "Blue", "Black" and "Silver".
// Each is a style sheet of our own for the ribbon's tab bar and command groups.
[[nodiscard]] QStringList fEsquemasCores();
// The known scheme of that name (compared without regard to case), else "Blue".
[[nodiscard]] QString fEsquemaValido(const QString &nome);
// The style sheet of a scheme.
[[nodiscard]] QString fFolhaEstilo(const QString &nome);
// Applies the scheme to a widget (the ribbon) and remembers it in its "esquemaCores" property.
void pAplicarEsquemaCores(QWidget *faixa, const QString &nome);

// The windows' sizes and column widths were laid out for an interface font of
// 8 points; the program uses that size with the system's sans-serif family.
void pAplicarFontePadrao();
