#pragma once

#include <QString>

// The connection settings of the login, kept in the program's settings file, group
// "VaZevo", with the value names QdUser, QdServer, QdDrive, QdSysdba, QdLocal,
// QdPrinter and QdCor. The current user's file is read first; every value still blank
// is then read from the system-wide file. Only the user's file is written.
struct TConfiguracoesConexao
{
    QString UsuarioPadrao;    // QdUser
    QString ServidorDados;    // QdServer
    QString CaminhoBanco;     // QdDrive
    QString SenhaBanco;       // QdSysdba (only read; in clear or protected by TProtecaoDados)
    QString ModoServidor;     // QdLocal: "REMOTO" or "LOCAL"
    QString ImpressoraPadrao; // QdPrinter
    QString EsquemaCores;     // QdCor

    // Reads both files and applies the defaults: a blank folder is the folder of the
    // demo database; a folder of one character is a drive letter and gets
    // ":\VANTRELIX\DATABASE\" appended; the printer "LPT1"; the scheme "Blue"; the
    // user, when blank, the login name when it has at most 9 characters.
    [[nodiscard]] static TConfiguracoesConexao fLer();
    // Writes user, server, folder, mode and printer into the user's file.
    void pGravar() const;
    // Writes the colour scheme into the user's file.
    static void pGravarEsquemaCores(const QString &nome);

    [[nodiscard]] bool fRemoto() const { return ModoServidor == QLatin1String("REMOTO"); }
    // The database folder used when the settings name none: the folder where the
    // program makes its demo database (the program sets it at start).
    [[nodiscard]] static QString fPastaPadrao();
    static void pDefinirPastaPadrao(const QString &pasta);
    // The login name of the person running the program.
    [[nodiscard]] static QString fNomeUsuarioSistema();
};
