#pragma once

#include <QString>

// The password scrambler of the users' table: for each character of the key in
// order, every character of the text is replaced by its 16-bit code exclusive-or the
// key character's. Scrambling twice gives the text back. Passwords are compared in
// scrambled form.
QString fEmbaralhar(const QString &texto, const QString &chave);

// With the key of the secrets settings file. When no key is configured the user is
// told and the result is a null text, so no password is ever stored unscrambled.
QString fEmbaralhar(const QString &texto);
