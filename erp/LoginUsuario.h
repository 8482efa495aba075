#pragma once

#include "data/login_state.h"

#include <QDate>
#include <QString>

// The saved company or group a login found, for the main window's title.
struct TContextoSalvo
{
    // TipoProcessamento 1 or 3 and its row was found.
    bool Encontrado = false;
    // The company's (TipoProcessamento 1).
    QString Razao;
    QString Cnpj;
    QString Cei;
    // The group's (TipoProcessamento 3).
    QString DescricaoGrupo;
};

// The row of a company (processamento 1, SpGrEmpr_Uni) or of a group (3, SpFiGruc_Uni)
// of the work context; false when there is none (a failed read was shown).
[[nodiscard]] bool fLerContextoTrabalho(int processamento, int codigo, TContextoSalvo &contexto);

// The login rule of the system, for the login window and the command line alike: the
// user's row of TabReUser (read through SpReUser_Uni), the typed password compared in
// scrambled form, then the login state filled from the row (the user, the supervisor
// flag, the saved period, processing type, company or group and kind of payment). The
// environment stays in the user's row, where the engine reads it.
//
// The user and password boxes of the login take upper case only: the name (trimmed)
// and the password are compared in upper case. The password is never written anywhere.
class TLoginUsuario
{
public:
    // The box a refusal of the typed name and password concerns.
    enum class TCampo { Nenhum, Usuario, Senha };

    // The checks of the typed name and password that need no database (the password
    // only when one is given): "Informe o usuário !", "Informe a senha com 6 caracteres
    // !", a name longer than its column. The login window runs them before it connects.
    [[nodiscard]] static TCampo fConferirEntrada(const QString &usuario, const QString *senha, QString *erro);
    // False with the message the login shows ("Informe o usuário !", "Informe a senha
    // com 6 caracteres !", "Usuário não cadastrado !", "Senha Inválida !"); `estado`
    // and `contexto` are changed only on success. Needs an open connection.
    [[nodiscard]] static bool fEntrar(const QString &usuario, const QString &senha, TLoginState &estado,
                                      QString *erro, TContextoSalvo *contexto = nullptr);
    // The same user logged in again without typing the password: after a Logout
    // ("Cancelar" of the login window) and at the launch hand-off of the program.
    [[nodiscard]] static bool fReentrar(const QString &usuario, TLoginState &estado, QString *erro,
                                        TContextoSalvo *contexto = nullptr);

    // The period of a user's row: its "yyyymm" when it is a month of the calendar,
    // else the month of `hoje`. A period that is there but is no month is refused:
    // `recusada` is set (a blank one is simply not saved yet).
    [[nodiscard]] static QString fCompetenciaSalva(const QString &salva, const QDate &hoje, bool *recusada = nullptr);
};
