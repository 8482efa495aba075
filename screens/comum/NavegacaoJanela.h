#pragma once

class QWidget;

// Habits every window of the program shares, installed once per window.

// Enter (and the keypad's Enter) moves the focus to the next control, as Tab does.
// Enter on a button presses it, and a multi-line text box keeps its new line.
// Also makes Tab leave every grid of the window (pTabSaiDasGrades).
void pInstalarEnterComoTab(QWidget *janela);

// Tab and Shift+Tab leave every list and grid of the window for the next control; the
// arrows move inside. A grid where Tab moved the current row would change what a
// following "Gravar" or "Exportar" acts on.
void pTabSaiDasGrades(QWidget *janela);

// Gives every control of the window without an accessible name the text that
// describes it to a person: its label's text (buddy), else its hint, else its caption.
// Screen readers and the window tests find controls by it.
void pNomearControles(QWidget *janela);

// Centres a window over its parent window, or over the screen when it has none.
void pCentralizarJanela(QWidget *janela);
