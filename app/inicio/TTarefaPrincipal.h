#pragma once

#include "app/inicio/TOpcoesPrincipal.h"

#include <QTextStream>

// The program's main job, run without windows: makes sure the secrets file exists
// (writing the demo values it lacks), creates the demo database in the folder when
// KEMPA.GDB is missing, opens it in "LOCAL" mode with the embedded engine, runs the
// login's schema script and reports what the database holds. Progress and the
// report go to `saida`; failures reach the user through the message interface.
// The result is the process exit status: 0, or 1 on failure.
class TTarefaPrincipal
{
public:
    static int fExecutar(const TOpcoesPrincipal &opcoes, QTextStream &saida);
};
