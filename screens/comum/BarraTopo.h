#pragma once

#include <Qt>

class QToolBar;
class QVBoxLayout;
class QWidget;

// The body of a dialog with a command bar on top: a vertical layout without margins on
// the window, and the bar ("BarraTopo") as its first widget. `raiz` receives the layout
// for what goes below the bar.
QToolBar *fMontarBarraTopo(QWidget *janela, QVBoxLayout *&raiz,
                           Qt::ToolButtonStyle estilo = Qt::ToolButtonTextBesideIcon);
