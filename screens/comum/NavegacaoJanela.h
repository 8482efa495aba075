#pragma once

class QWidget;

// Habits every window of the program shares, installed once per window.

// Enter (and the keypad's Enter) moves the focus to the next control, as Tab does.
// Buttons keep Enter as a click, and a multi-line text box keeps its new line.
void pInstalarEnterComoTab(QWidget *janela);

// Gives every control of the window without an accessible name the text that
// describes it to a person: its label's text (buddy), else its hint, else its caption.
// Screen readers and the window tests find controls by it.
void pNomearControles(QWidget *janela);

// Centres a window over its parent window, or over the screen when it has none.
void pCentralizarJanela(QWidget *janela);
