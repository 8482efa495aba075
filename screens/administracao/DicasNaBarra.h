#pragma once

class QStatusBar;
class QWidget;

// Entering a control of the window shows its hint (tool tip) in the status bar, so the
// person at the keyboard reads what the box asks for without reaching for the mouse.
void pMostrarDicasNaBarra(QWidget *janela, QStatusBar *barra);
