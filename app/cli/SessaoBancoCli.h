#pragma once

#include "data/login_state.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <optional>

// What the commands that run the export engine on a database share: the connection,
// the login of a user of the database and the work context of the run.
//
//   --banco ARQUIVO       the database (KEMPA.GDB, or the folder holding it)
//   --servidor HOST       a Firebird server ("REMOTO"); without it the embedded engine
//   --usuario NOME        a user of the database
//   --senha SENHA         its password; "-" reads it from standard input, and without
//                         the option it comes from $CORVEX_REINF_SENHA_USUARIO
//   --competencia AAAAMM  the period of this run instead of the user's saved one
//   --empresa C           the company of this run instead of the user's saved one
//
// The login follows the system's rule (the user's row, the scrambled password, the
// saved work context); the environment is the user's. The options change the context
// for this run only: nothing is stored. The password is never printed.
class TSessaoBancoCli
{
public:
    // `comEmpresa`: the command takes --empresa.
    explicit TSessaoBancoCli(bool comEmpresa = true);
    ~TSessaoBancoCli();
    TSessaoBancoCli(const TSessaoBancoCli &) = delete;
    TSessaoBancoCli &operator=(const TSessaoBancoCli &) = delete;

    QList<QCommandLineOption> Opcoes() const;
    QList<QCommandLineOption> Obrigatorias() const { return {FBanco, FUsuario}; }

    // Connects, logs in and puts the work context of the run in place; raises with
    // the reason on failure. A company named with --empresa is checked as the export
    // screen checks it.
    void pIniciar(const QCommandLineParser &parser);

    const TLoginState &Estado() const { return FContexto->Estado(); }
    // The company named with --empresa (0 without the option).
    [[nodiscard]] int EmpresaInformada() const { return FEmpresaInformada; }
    // The company of the run: --empresa, else the saved one when the saved context is
    // one company, else 0.
    [[nodiscard]] int Empresa() const;
    // The user's environment: 1 production, 2 restricted production.
    [[nodiscard]] static int fAmbiente();
    // The folder of the database ("/dados/"), as the connection took it.
    QString PastaBanco() const { return FPasta; }

private:
    [[nodiscard]] QByteArray fSenha(const QCommandLineParser &parser) const;

    bool FComEmpresa;
    QCommandLineOption FBanco;
    QCommandLineOption FServidor;
    QCommandLineOption FUsuario;
    QCommandLineOption FSenha;
    QCommandLineOption FCompetencia;
    QCommandLineOption FEmpresa;
    std::optional<TContextoLogin> FContexto;
    int FEmpresaInformada = 0;
    QString FPasta;
};

// --evento N, its help naming the staged events.
[[nodiscard]] QCommandLineOption fOpcaoEvento();
// The event number of --evento among the staged events; raises otherwise.
[[nodiscard]] int fEventoDaOpcao(const QString &valor);
