#pragma once

class QLineEdit;

// A box for a numeric code of a fixed number of digits (a company's "0004"): digits
// only, at most that many. A digit typed into a full box with nothing selected goes in
// at the end and the oldest one leaves, so typing the whole code always gives that
// code, wherever the caret was; the box's text is selected when it gets the focus.
void pCaixaCodigo(QLineEdit *caixa, int digitos);
