#pragma once

#include "export/componente/TConfigCert.h"

#include <QString>
#include <QVariant>

// Reading the stored settings of the Reinf component (parameters "EXCO" of company 0)
// with their built-in values (rConfigPadraoCert):
// - the integer settings: the stored text trimmed, as a decimal integer; the built-in
//   value when it does not parse;
// - UFDestino and A3PedirSenha: the stored text trimmed and upper-cased; the built-in
//   value when it is blank;
// - the proxy settings: as stored; ProxyPass is kept protected and comes back in clear
//   (a value not in protected form is read as it is);
// - TipoEmpregado is not stored: an empty value.

// The parameter code of a setting ("01"...); empty for TipoEmpregado.
QString fCodigoConfigCert(TConfigCert config);
// The value of a setting: an int for the integer settings, a text for the others.
QVariant getConfigPadraoComponenteCvxNoBanco(TConfigCert config);
// The setting as an ordinal of an enumeration of `tamanho` values: the built-in value
// when the stored one lies outside it.
int fOrdinalConfigCert(TConfigCert config, int tamanho);
// The layout in force is 2.1.2 or newer (events sent to the asynchronous REST reception).
[[nodiscard]] bool fLeiauteAssincronoConfigurado();
// A3PedirSenha is "PIN" (in any case).
[[nodiscard]] bool getPedirSenhaA3();
