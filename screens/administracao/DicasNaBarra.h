#pragma once

class QLayout;
class QStatusBar;
class QWidget;

// Entering a control of the window shows its hint (tool tip) in the status bar, so the
// person at the keyboard reads what the box asks for without reaching for the mouse.
void pMostrarDicasNaBarra(QWidget *janela, QStatusBar *barra);

// The body of an administration window: its fields and its row of buttons with margins,
// and the message bar (its hints) along the bottom edge. Gives the bar.
QStatusBar *fMontarCorpoComBarra(QWidget *janela, QLayout *campos, QLayout *botoes);
