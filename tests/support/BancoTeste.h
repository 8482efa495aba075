#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// A Firebird database made for one test program.
//
//   TBancoTeste::instancia()   creates, on first use, a fresh KEMPA.GDB in a temporary
//                              folder (embedded engine, no server) with every table and
//                              procedure of the schema scripts (copied from a model
//                              database made once per build tree and script version)
//                              and connects TDm in "LOCAL" mode; the folder is removed
//                              when the program ends. It also points the
//                              secrets file of the run (CORVEX_REINF_SEGREDOS) to that
//                              folder, with the test passwords below, unless the
//                              variable was already set.
//   fPronto() / fErro()        whether all that worked, and why not.
//   fPasta()                   the database folder, ending in "/".
//   fConectar()                (re)connects TDm in "LOCAL" mode.
//   pEsvaziarTabelas(tabelas)  deletes every row of the given tables (all tables of
//                              the schema when the list is empty) and commits.
//   fExecutar(sql, valores)    runs one statement with bound values and commits;
//                              false (with a test failure) when it fails.
//   fContar(tabela)            number of rows of a table (-1 on error).
//
// TTesteComBanco is a GoogleTest fixture over it: each test starts connected, with
// empty tables. Derive from it: class MeuTeste : public TTesteComBanco {};
class TBancoTeste
{
public:
    static TBancoTeste &instancia();

    bool fPronto() const;
    QString fErro() const;
    QString fPasta() const;
    QString fArquivo() const;

    bool fConectar();
    void pEsvaziarTabelas(const QStringList &tabelas = {});
    bool fExecutar(const QString &sql, const QVariantList &valores = {});
    qlonglong fContar(const QString &tabela);

    // The passwords written into the run's secrets file.
    static QString fSenhaAdministradorTeste();
    static QString fSenhaAlternativaTeste();

    ~TBancoTeste();

private:
    TBancoTeste();
    static QString fModelo(QString *erro);
    struct Impl;
    std::unique_ptr<Impl> d;
};

class TTesteComBanco : public ::testing::Test
{
protected:
    void SetUp() override;
};

// A Firebird server of the test run on 127.0.0.1 (tools/firebird/servidor-teste.sh):
// a free port of its own, its own configuration and security database with SYSDBA
// set to the given password. Stopped by pParar or the destructor, and also when
// the test program dies.
//
//   TServidorFirebirdTeste servidor(senha);
//   ASSERT_TRUE(servidor.fIniciar()) << servidor.fErro();
//   TDm::instance().fConectarBanco("REMOTO", servidor.fServidor(), pasta, senha);
class TServidorFirebirdTeste
{
public:
    explicit TServidorFirebirdTeste(const QString &senhaSysdba);
    ~TServidorFirebirdTeste();
    TServidorFirebirdTeste(const TServidorFirebirdTeste &) = delete;
    TServidorFirebirdTeste &operator=(const TServidorFirebirdTeste &) = delete;

    bool fIniciar();
    void pParar();
    QString fErro() const;
    quint16 fPorta() const;
    // The server name for fConectarBanco: "127.0.0.1/<port>".
    QString fServidor() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
