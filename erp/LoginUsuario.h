#pragma once

#include "data/login_state.h"

#include <QDate>
#include <QString>

// The login rule of the system, without its window: the user's row of TabReUser (read
// through SpReUser_Uni), the typed password compared in scrambled form, then the login
// state filled from the row as the login set-up does (the user, the supervisor flag,
// the saved period, processing type, company or group and kind of payment). The
// environment stays in the user's row, where the engine reads it.
//
// The user and password boxes of the login take upper case only: the name (trimmed)
// and the password are compared in upper case. The password is never written anywhere.
class TLoginUsuario
{
public:
    // False with the message the login shows ("Informe o usuário !", "Informe a senha
    // com 6 caracteres !", "Usuário não cadastrado !", "Senha Inválida !"); `estado`
    // is changed only on success. Needs an open connection.
    [[nodiscard]] static bool fEntrar(const QString &usuario, const QString &senha, TLoginState &estado,
                                      QString *erro);
    // The period of a user's row: its "yyyymm" when it is one, else the month of `hoje`.
    [[nodiscard]] static QString fCompetenciaSalva(const QString &salva, const QDate &hoje);
};
