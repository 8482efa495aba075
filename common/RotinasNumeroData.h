#pragma once

#include <QString>

// Rounds (halves away from zero) or truncates to the number of decimals. The scaled
// value is first written with 15 significant digits and read back, so 2.345 scaled by
// 100 counts as 234.5 and not as 234.4999...
double fArredondar(double valor, int decimais, bool truncar = false);

// Month name of 1..12 ("Março", or "Marco" with semCedilha); empty outside 1..12.
QString fNomeMes(int mes, bool semCedilha = false);
// The month name by the number in the text; empty for a blank text or a number outside 1..12.
QString fNomeMesTabela(const QString &mes);
// (year2 * 12 + month2) - (year1 * 12 + month1) of two "yyyymm" periods.
int fMesesEntre(const QString &primeira, const QString &segunda);
// A "dd/mm/yyyy" date with two-digit day and month, the day valid for its month.
[[nodiscard]] bool fDataValida(const QString &texto, bool brancoPermitido = false);
// Every "/" becomes "."; with aspas the result is a quoted SQL literal.
QString fDataSQL(const QString &data, bool aspas = false);
