#pragma once

class QLineEdit;

// What is typed into the box becomes upper case as it is typed (names and passwords of
// the users' table are kept in upper case).
void pForcarMaiusculas(QLineEdit *caixa);
