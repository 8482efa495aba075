#pragma once

#include <QString>

class TContextoDemo;

// The users of the demo (TabReUser) with their passwords scrambled by the key of
// the secrets file, and the access list of the plain user (TabREEusu): the
// companies of the first group, so that group is allowed and the others are not.
// The supervisor has no list and sees every company.
class TUsuariosDemo
{
public:
    static QString fSupervisor();
    static QString fSenhaSupervisor();
    static QString fUsuario();
    static QString fSenhaUsuario();

    // Raises EGeracaoDemo when the secrets file has no scrambling key.
    static void pGerar(TContextoDemo &contexto);
};
