#pragma once

#include <QString>

class QApplication;

// What the pictures are taken of and where they go.
struct rOpcoesCaptura
{
    QString Destino;    // the folder of the PNG files (created when missing)
    QString PastaBanco; // the database folder used when the settings name none
    QString Usuario;
    QString Senha;
    // A company whose events the export workbench sends for its pictures (0: no workbench).
    int EmpresaEnvio = 0;
    // The service the windows' components are pointed at (its endpoint file, the CA of its
    // certificate and the schema folder); empty: the settings' own.
    QString Servicos;
    QString Ca;
    QString Schemas;
};

// The pictures of the windows: logs in as the given user on the database of the
// settings, opens each window and saves a PNG of it in the folder (with its title
// drawn above it, as a window manager would show it). Returns 0, or 1 when a window
// could not be opened or saved (the reason on standard error).
[[nodiscard]] int fCapturarJanelas(QApplication &app, const rOpcoesCaptura &opcoes);
