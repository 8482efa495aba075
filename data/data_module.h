#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

// The data module: the one database connection of the process (Firebird through
// Qt's QIBASE driver, character set WIN1252) with its default transaction, and the
// shared data sets that other code reads by field name after a call.
class TDm
{
public:
    static TDm &instance();

    // Opens KEMPA.GDB in the folder: "LOCAL" with the embedded engine (no server),
    // "REMOTO" through the named server. The configured password, or the default
    // administrator password when it is blank, then the fallback password; on a second
    // failure the user sees "Não foi possível conectar-se. Verifique o servidor de
    // dados e o caminho especificado." and the result is false.
    [[nodiscard]] bool fConectarBanco(const QString &modo, const QString &servidor, const QString &pasta,
                        const QString &senha);
    void pDesconectar();
    [[nodiscard]] bool fConectado() const;
    // The database name the last fConectarBanco used ("srv:/dados/KEMPA.GDB").
    QString fNomeBanco() const;

    QSqlDatabase IdbCorvex() const;

    // The default transaction. Every query of the system runs in it; a write commits
    // it, or rolls it back on failure.
    [[nodiscard]] bool pIniciarTransacao();
    [[nodiscard]] bool pCommit();
    void pRollback();

    // Reads a selectable stored procedure into IdsCorvex (blank first argument: no
    // row, without touching the database) or into the given data set. Arguments are
    // bound as parameters. The first row that came back, the data set left on it; no
    // value when the procedure gave no row or could not be read, so a caller can never
    // take the fields of an empty result for a row.
    [[nodiscard]] std::optional<QSqlRecord> fAbrirProcedimento(const QString &procedimento,
                                                               const QVariantList &argumentos);
    [[nodiscard]] std::optional<QSqlRecord> fAbrirProcedimentoEm(const QString &procedimento, QSqlQuery &dataSet,
                                                                 const QVariantList &argumentos);

    QSqlQuery &IdsCorvex();
    QSqlQuery &IdsConsulta();
    QSqlQuery &IdsAuxiliar();

    // Runs the statements of a script (each ends at a line holding "^"), each in its
    // own transaction; a failing statement is rolled back and the next one runs.
    void pExecutarScriptBanco(const QStringList &linhas);
    // The script run after every login (creates or alters SPREPARG_UNI, creates the
    // generator of the events' identifiers when the database lacks it).
    static QStringList fScriptPadrao();

    // The statements of a script in the format above, in order. "SET TERM" lines,
    // which only serve isql-fb, give no statement.
    static QStringList fSepararComandos(const QStringList &linhas);
    // Runs each statement in its own transaction (commit, or roll back and go on)
    // and gives back one text per failed statement: its first line and the
    // database's message. The default transaction is active again afterwards.
    QStringList fExecutarComandos(const QStringList &comandos);
    // Commits the default transaction and keeps it open, so queries still being
    // read go on (the adding step commits each insert this way).
    [[nodiscard]] bool pCommitRetendo();
    // Groups of writes (see TGrupoGravacoes). Inside a group pCommit marks a savepoint
    // and pRollback goes back to the last one; the outermost pConcluirGrupo commits.
    // pIniciarGrupo is false (and no group starts) without a connection or when the
    // database refuses the savepoint: the writes then commit one by one as usual.
    [[nodiscard]] bool pIniciarGrupo();
    [[nodiscard]] bool pConcluirGrupo();
    [[nodiscard]] bool fEmGrupo() const;
    // Inside a group: the statement prepared once for the group's transaction and
    // reused by every write of the group that runs the same text (a send stores a row
    // per statement, a hundred rows with one text). Null outside a group or when the
    // text cannot be prepared; forgotten when the group's transaction ends.
    [[nodiscard]] QSqlQuery *fPreparadaNoGrupo(const QString &sql);
    // The database's text of the last failed connection attempt (never holds a
    // password); empty after a successful one.
    QString fUltimoErroConexao() const;
    // Runs a prepared query in the current default transaction. Qt's Firebird
    // driver keeps the transaction a query was prepared in, so a query prepared
    // before a commit or rollback is prepared again, with its bound values.
    [[nodiscard]] static bool fExecutarQuery(QSqlQuery &query);

private:
    TDm();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A series of writes in one transaction. Each write keeps its own outcome: its commit
// marks a savepoint and its failure goes back to the previous one, so a failed write
// undoes only itself. The group commits once, when it ends (or at fConcluir): one
// commit instead of one per write, which is what a long series of small writes costs
// on a database with synchronous writes. A failed final commit is shown to the user.
class TGrupoGravacoes
{
public:
    TGrupoGravacoes();
    ~TGrupoGravacoes();
    TGrupoGravacoes(const TGrupoGravacoes &) = delete;
    TGrupoGravacoes &operator=(const TGrupoGravacoes &) = delete;

    // Commits now; false when the commit failed (the group's writes were rolled back).
    [[nodiscard]] bool fConcluir();

private:
    bool m_ativo;
};

// Base of every data-access class: queries it creates run on the one connection
// and its default transaction and belong to the caller.
class TCustomDAO
{
public:
    virtual ~TCustomDAO() = default;

protected:
    std::unique_ptr<QSqlQuery> fCriarQuery(const QString &sql = QString()) const;
    // The write convention: execute, commit; on failure roll back, show the message
    // (when not empty) and return false.
    [[nodiscard]] bool fExecutarGravacao(QSqlQuery &query, const QString &mensagemErro = QString()) const;
    // A write of the statement `sql` with the values `vincular` binds, by the write
    // convention. In a group of writes (TGrupoGravacoes) the statement is prepared once
    // for the group and run for every row; outside one it is prepared for this write.
    [[nodiscard]] bool fGravarPreparada(const QString &sql, const std::function<void(QSqlQuery &)> &vincular,
                                        const QString &mensagemErro) const;
};
