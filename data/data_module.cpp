/*
 * Keeps the process's single Firebird connection and its default transaction. fConectarBanco opens
 * the file with up to two passwords and starts the transaction; reads and writes then run in it,
 * and pCommit and pRollback end it and start a new one at once. fExecutarQuery prepares again a
 * query left on an ended transaction. Groups of writes nest through a depth counter in Impl,
 * turning commits into savepoints and caching statements by text for the group's transaction.
 * fSepararComandos and fExecutarComandos run '^'-terminated scripts statement by statement,
 * outside any group.
 */
#include "data/data_module.h"

#include "data/AmbienteFirebird.h"
#include "data/EsquemaBanco.h"
#include "common/Mensagens.h"
#include "common/SegredosSistema.h"

#include <QRegularExpression>
#include <QSqlError>

#include <map>

namespace {

const QString NomeConexao = QStringLiteral("corvex");
const QString ArquivoBanco = QStringLiteral("KEMPA.GDB");
const QString MensagemConexao = QStringLiteral(
    "Não foi possível conectar-se. Verifique o servidor de dados e o caminho especificado.");
const QString MensagemBancoEmUso = QStringLiteral(
    "O banco de dados está em uso por outra cópia do programa: no modo LOCAL, o programa que abriu o banco o mantém"
    " só para si até ser fechado. Feche a outra cópia (ou saia dela) e tente novamente; para trabalhar em mais de"
    " uma cópia ao mesmo tempo, use o modo REMOTO, com um servidor Firebird.");

// The embedded engine refuses a file that another process's engine holds with an I/O
// error of the "lock" operation.
bool fBancoPresoPorOutroProcesso(const QString &erro)
{
    return erro.contains(QLatin1String("already opened with engine instance"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("error during \"lock\" operation"), Qt::CaseInsensitive);
}

// A procedure name goes into the statement text, so only plain identifiers pass.
bool fNomeProcedimentoValido(const QString &nome)
{
    // A letter or underscore, then up to 62 letters, digits, underscores or dollar signs (63
    // characters at most): "SPREPARG_UNI" passes, "X;DROP" does not.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return identificador.match(nome).hasMatch();
}

bool fArgumentoEmBranco(const QVariant &valor)
{
    // Text made only of spaces counts as blank too, so " " and a null QVariant both make
    // fAbrirProcedimento return no row.
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

QString fPrimeiraLinha(const QString &comando)
{
    const QStringList linhas = comando.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &linha : linhas) {
        const QString texto = linha.trimmed();
        if (!texto.isEmpty() && !texto.startsWith(QLatin1String("/*")))
            return texto;
    }
    // Used when every line is blank or opens a comment: the first 80 characters of the whole
    // statement.
    return comando.trimmed().left(80);
}

bool fComandoSetTerm(const QString &comando)
{
    QString texto = comando.trimmed();
    // Leading block comments are skipped one by one, so a SET TERM after a header comment is still
    // found; an unclosed comment means the text is not a SET TERM.
    while (texto.startsWith(QLatin1String("/*"))) {
        const qsizetype fim = texto.indexOf(QLatin1String("*/"));
        if (fim < 0)
            return false;
        texto = texto.mid(fim + 2).trimmed();
    }
    return texto.startsWith(QLatin1String("SET TERM"), Qt::CaseInsensitive);
}

} // namespace

// One name serves every nesting level, so there is only ever one mark to go back to.
const QString SavepointGrupo = QStringLiteral("CORVEX_GRUPO");
const QString MensagemGrupo = QStringLiteral("Não foi possível gravar as alterações no banco de dados.");

struct TDm::Impl
{
    QString nomeBanco;
    QString ultimoErro;
    bool transacaoAtiva = false;
    int grupos = 0; // depth of nested groups of writes
    // Statements prepared in the group's transaction, by text (see fPreparadaNoGrupo).
    std::map<QString, std::unique_ptr<QSqlQuery>> preparadas;
    // The three shared data sets are bound to the connection again after each login and emptied at
    // disconnect; fAbrirProcedimento fills idsCorvex.
    QSqlQuery idsCorvex;
    QSqlQuery idsConsulta;
    QSqlQuery idsAuxiliar;

    QSqlDatabase banco() const { return QSqlDatabase::database(NomeConexao, false); }

    bool fAbrir(const QString &nome, const QString &senha)
    {
        // Closing first lets a new login reuse the named connection with another file or password;
        // the flag is reset because the close ends any transaction.
        QSqlDatabase db = banco();
        db.close();
        transacaoAtiva = false;
        db.setDatabaseName(nome);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(senha);
        // Matches the WIN1252 default character set that TCriadorBanco gives new databases.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
        if (db.open()) {
            // The password is cleared from the connection object after every attempt, whether it
            // opened or not.
            db.setPassword(QString());
            return true;
        }
        ultimoErro = db.lastError().text();
        db.setPassword(QString());
        db.close();
        return false;
    }
};

TDm &TDm::instance()
{
    // Built on first use, so the QIBASE connection is registered once per process.
    static TDm modulo;
    return modulo;
}

TDm::TDm()
    : d(std::make_unique<Impl>())
{
    pPrepararAmbienteFirebird();
    // addDatabase with a name already in use would replace the existing connection.
    if (!QSqlDatabase::contains(NomeConexao))
        QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), NomeConexao);
}

bool TDm::fConectarBanco(const QString &modo, const QString &servidor, const QString &pasta,
                         const QString &senha)
{
    // Any earlier connection is closed with its transaction rolled back, so a failed login leaves
    // no connection open.
    pDesconectar();
    const bool remoto = modo.trimmed().compare(QLatin1String("REMOTO"), Qt::CaseInsensitive) == 0;
    // Modes other than REMOTO (case-insensitive) mean local. The folder must end with a separator
    // because the file name is appended directly: "srv" and "/dados/" give "srv:/dados/KEMPA.GDB".
    d->nomeBanco = remoto ? QString(servidor + QLatin1Char(':') + pasta + ArquivoBanco) : QString(pasta + ArquivoBanco);
    d->ultimoErro.clear();

    const QString primeira = senha.isEmpty()
                                 ? SegredosSistema::fValor(SegredosSistema::SenhaAdministradorPadrao)
                                 : senha;
    bool aberto = d->fAbrir(d->nomeBanco, primeira);
    if (!aberto)
        aberto = d->fAbrir(d->nomeBanco, SegredosSistema::fValor(SegredosSistema::SenhaAlternativa));
    if (!aberto) {
        // The in-use message is only chosen in local mode, where the lock error means another
        // process's engine holds the file; remote failures always get the general message.
        pMostrarAviso(!remoto && fBancoPresoPorOutroProcesso(d->ultimoErro) ? MensagemBancoEmUso : MensagemConexao);
        return false;
    }
    // Drops the text the first attempt left when the fallback password succeeded.
    d->ultimoErro.clear();
    const QSqlDatabase db = d->banco();
    d->idsCorvex = QSqlQuery(db);
    d->idsConsulta = QSqlQuery(db);
    d->idsAuxiliar = QSqlQuery(db);
    // The login counts as successful only when the default transaction also starts.
    return pIniciarTransacao();
}

void TDm::pDesconectar()
{
    QSqlDatabase db = d->banco();
    // A connection that was never registered has nothing to close.
    if (!db.isValid())
        return;
    // Group depth and cached statements belong to the transaction rolled back below, so they go
    // first; the data sets are released before the close.
    d->grupos = 0;
    d->preparadas.clear();
    d->idsCorvex = QSqlQuery();
    d->idsConsulta = QSqlQuery();
    d->idsAuxiliar = QSqlQuery();
    if (db.isOpen() && d->transacaoAtiva)
        db.rollback();
    d->transacaoAtiva = false;
    db.close();
}

bool TDm::fConectado() const
{
    return d->banco().isOpen();
}

QString TDm::fNomeBanco() const
{
    return d->nomeBanco;
}

QString TDm::fUltimoErroConexao() const
{
    return d->ultimoErro;
}

QSqlDatabase TDm::IdbCorvex() const
{
    return d->banco();
}

bool TDm::pIniciarTransacao()
{
    // A live transaction is reused, so callers may call this before every query.
    if (d->transacaoAtiva)
        return true;
    QSqlDatabase db = d->banco();
    if (!db.isOpen())
        return false;
    d->transacaoAtiva = db.transaction();
    return d->transacaoAtiva;
}

bool TDm::pCommit()
{
    QSqlDatabase db = d->banco();
    if (!db.isOpen())
        return false;
    if (d->grupos > 0) {
        // Inside a group a commit keeps what is done so far: a new savepoint replaces
        // the previous one.
        QSqlQuery *marca = fPreparadaNoGrupo(QStringLiteral("SAVEPOINT ") + SavepointGrupo);
        return marca && marca->exec();
    }
    // Cached group statements belong to the transaction ending here.
    d->preparadas.clear();
    // With nothing to commit the call only starts a transaction and reports whether that worked.
    if (!d->transacaoAtiva)
        return pIniciarTransacao();
    const bool gravado = db.commit();
    d->transacaoAtiva = false;
    if (!gravado) {
        // A refused commit is rolled back so the connection is not left mid-transaction; the
        // result stays false.
        db.rollback();
    }
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(pIniciarTransacao());
    return gravado;
}

bool TDm::pCommitRetendo()
{
    if (!pIniciarTransacao())
        return false;
    // Inside a group this only marks the savepoint, as pCommit does.
    if (d->grupos > 0)
        return pCommit();
    QSqlQuery commit(d->banco());
    // The flag is left true: the retaining commit keeps the same transaction open.
    return commit.exec(QStringLiteral("COMMIT RETAIN"));
}

void TDm::pRollback()
{
    QSqlDatabase db = d->banco();
    if (!db.isOpen())
        return;
    // Inside a group only the last write is undone by going back to the savepoint; when that
    // statement fails, the whole transaction is rolled back below.
    if (d->grupos > 0 && d->transacaoAtiva) {
        QSqlQuery volta(db);
        if (volta.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + SavepointGrupo))
            return;
    }
    d->preparadas.clear();
    if (d->transacaoAtiva)
        db.rollback();
    d->transacaoAtiva = false;
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(pIniciarTransacao());
    if (d->grupos > 0) {
        // The group's transaction is gone with what it held: the user is told, and the
        // group goes on in a new transaction.
        pMostrarAviso(MensagemGrupo);
        // The new transaction gets its own mark so later writes of the group can again undo only
        // themselves.
        QSqlQuery marca(db);
        marca.exec(QStringLiteral("SAVEPOINT ") + SavepointGrupo);
    }
}

bool TDm::pIniciarGrupo()
{
    // A nested start only deepens the count and shares the outer group's transaction and
    // savepoint.
    if (d->grupos > 0) {
        ++d->grupos;
        return true;
    }
    if (!pIniciarTransacao())
        return false;
    QSqlQuery marca(d->banco());
    // When the savepoint is refused the depth stays 0, so writes commit one by one.
    if (!marca.exec(QStringLiteral("SAVEPOINT ") + SavepointGrupo))
        return false;
    d->grupos = 1;
    return true;
}

bool TDm::pConcluirGrupo()
{
    if (d->grupos == 0)
        return false;
    // Inner ends only lower the depth: going from 2 to 1 returns true without touching the
    // database.
    if (--d->grupos > 0)
        return true;
    // The depth is already 0 here, so pCommit takes its real-commit path rather than marking a
    // savepoint.
    const bool gravado = pCommit();
    if (!gravado) {
        // The group's writes are lost; pRollback at depth 0 leaves a fresh default transaction.
        pRollback();
        pMostrarAviso(MensagemGrupo);
    }
    return gravado;
}

bool TDm::fEmGrupo() const
{
    return d->grupos > 0;
}

QSqlQuery *TDm::fPreparadaNoGrupo(const QString &sql)
{
    if (d->grupos == 0 || !d->transacaoAtiva)
        return nullptr;
    // operator[] inserts an empty entry for a new text; a failed prepare erases it again, so a
    // later call tries again instead of finding a null entry.
    std::unique_ptr<QSqlQuery> &preparada = d->preparadas[sql];
    if (!preparada) {
        auto nova = std::make_unique<QSqlQuery>(d->banco());
        if (!nova->prepare(sql)) {
            d->preparadas.erase(sql);
            return nullptr;
        }
        preparada = std::move(nova);
    }
    return preparada.get();
}

std::optional<QSqlRecord> TDm::fAbrirProcedimento(const QString &procedimento, const QVariantList &argumentos)
{
    // A blank first argument gives no row without a query and without starting a transaction.
    if (argumentos.isEmpty() || fArgumentoEmBranco(argumentos.first()))
        return std::nullopt;
    return fAbrirProcedimentoEm(procedimento, d->idsCorvex, argumentos);
}

std::optional<QSqlRecord> TDm::fAbrirProcedimentoEm(const QString &procedimento, QSqlQuery &dataSet,
                                                    const QVariantList &argumentos)
{
    // The name is checked because it is pasted into the text; "SPREPARG_UNI" with three arguments
    // gives "SELECT * FROM SPREPARG_UNI(?, ?, ?)", with none just "SELECT * FROM SPREPARG_UNI".
    if (!fNomeProcedimentoValido(procedimento) || argumentos.size() > 10)
        return std::nullopt;
    if (!pIniciarTransacao())
        return std::nullopt;
    // A fresh query on the connection, so the data set runs in the current default transaction and
    // not in one it was prepared in before.
    dataSet = QSqlQuery(d->banco());
    QStringList marcas;
    for (qsizetype i = 0; i < argumentos.size(); ++i)
        marcas << QStringLiteral("?");
    QString sql = QStringLiteral("SELECT * FROM ") + procedimento;
    if (!marcas.isEmpty())
        sql += QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!dataSet.prepare(sql))
        return std::nullopt;
    for (const QVariant &argumento : argumentos)
        dataSet.addBindValue(argumento);
    if (!dataSet.exec() || !dataSet.first())
        return std::nullopt;
    return dataSet.record();
}

bool TDm::fExecutarQuery(QSqlQuery &query)
{
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(instance().pIniciarTransacao());
    if (query.exec())
        return true;
    // Only a stale transaction handle is retried; every other error returns false.
    if (!query.lastError().text().contains(QLatin1String("transaction handle"), Qt::CaseInsensitive))
        return false;
    // The bound values are taken before the new prepare and bound again by position.
    const QVariantList valores = query.boundValues();
    if (!query.prepare(query.lastQuery()))
        return false;
    for (qsizetype i = 0; i < valores.size(); ++i)
        query.bindValue(int(i), valores.at(i));
    return query.exec();
}

QSqlQuery &TDm::IdsCorvex()
{
    return d->idsCorvex;
}

QSqlQuery &TDm::IdsConsulta()
{
    return d->idsConsulta;
}

QSqlQuery &TDm::IdsAuxiliar()
{
    return d->idsAuxiliar;
}

QStringList TDm::fSepararComandos(const QStringList &linhas)
{
    QStringList comandos;
    QString atual;
    for (const QString &linha : linhas) {
        if (linha.trimmed().isEmpty())
            continue;
        // Each line gets " \n" so that words on adjacent lines stay apart. Any '^' on a line ends
        // the statement and every '^' in it is removed, so "END^" ends with "END \n\n". Lines
        // after the last '^' give no statement.
        atual += linha + QStringLiteral(" \n");
        if (atual.contains(QLatin1Char('^'))) {
            atual.remove(QLatin1Char('^'));
            atual += QLatin1Char('\n');
            if (!fComandoSetTerm(atual))
                comandos << atual;
            atual.clear();
        }
    }
    return comandos;
}

QStringList TDm::fExecutarComandos(const QStringList &comandos)
{
    QStringList falhas;
    QSqlDatabase db = d->banco();
    // Without a connection nothing runs and every statement is reported as failed.
    if (!db.isOpen()) {
        for (const QString &comando : comandos)
            falhas << fPrimeiraLinha(comando) + QStringLiteral(": sem conexão com o banco de dados");
        return falhas;
    }
    // Statements of a script are committed one by one: a group of writes open around
    // them ends here.
    d->grupos = 0;
    // The pending default transaction is committed first, so each statement gets a transaction of
    // its own.
    if (d->transacaoAtiva) {
        db.commit();
        d->transacaoAtiva = false;
    }
    for (const QString &comando : comandos) {
        // A statement whose transaction cannot start is reported and skipped.
        if (!db.transaction()) {
            falhas << fPrimeiraLinha(comando) + QStringLiteral(": ") + db.lastError().text();
            continue;
        }
        QString erro;
        {
            // The query is scoped so that it is destroyed before the commit or rollback.
            QSqlQuery query(db);
            if (!query.exec(comando))
                erro = query.lastError().text();
        }
        // A statement that ran but whose commit is refused counts as failed and is rolled back.
        if (erro.isEmpty() && !db.commit())
            erro = db.lastError().text();
        if (!erro.isEmpty()) {
            db.rollback();
            falhas << fPrimeiraLinha(comando) + QStringLiteral(": ") + erro;
        }
        // Runs after each statement, whether it failed or not.
        Progresso().pProcessarEventos();
    }
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(pIniciarTransacao());
    return falhas;
}

void TDm::pExecutarScriptBanco(const QStringList &linhas)
{
    // Failures of the script are silent: a database where the user may not alter
    // procedures still lets the login go on.
    fExecutarComandos(fSepararComandos(linhas));
}

QStringList TDm::fScriptPadrao()
{
    // CREATE OR ALTER, and the generator check against RDB$GENERATORS, let this script run again
    // at every login.
    QStringList linhas{
        QStringLiteral("CREATE OR ALTER PROCEDURE SPREPARG_UNI ("),
        QStringLiteral("  PMODUL VARCHAR(4),"),
        QStringLiteral("  PCODIG VARCHAR(4),"),
        QStringLiteral("  PEMPRE INTEGER)"),
        QStringLiteral("RETURNS ("),
        QStringLiteral("  MODUL_PARG VARCHAR(4),"),
        QStringLiteral("  CODIG_PARG VARCHAR(4),"),
        QStringLiteral("  EMPRE_PARG INTEGER,"),
        QStringLiteral("  VALOR_PARG VARCHAR(1000))"),
        QStringLiteral("AS"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  FOR SELECT P.MODUL_PARG, P.CODIG_PARG, P.EMPRE_PARG, P.VALOR_PARG"),
        QStringLiteral("        FROM TABREPARG P"),
        QStringLiteral("       WHERE P.MODUL_PARG = :PMODUL"),
        QStringLiteral("         AND P.CODIG_PARG = :PCODIG"),
        QStringLiteral("         AND P.EMPRE_PARG = :PEMPRE"),
        QStringLiteral("        INTO :MODUL_PARG, :CODIG_PARG, :EMPRE_PARG, :VALOR_PARG"),
        QStringLiteral("  DO SUSPEND;"),
        QStringLiteral("END^"),
        // The sequence of the events' identifiers, shared by every sender on the database.
        QStringLiteral("EXECUTE BLOCK AS"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  IF (NOT EXISTS (SELECT 1 FROM RDB$GENERATORS"),
        QStringLiteral("                   WHERE RDB$GENERATOR_NAME = 'GEN_SEQUENCIAL_EVENTO')) THEN"),
        QStringLiteral("    EXECUTE STATEMENT 'CREATE SEQUENCE GEN_SEQUENCIAL_EVENTO';"),
        QStringLiteral("END^"),
    };
    // Tables added to the schema since older databases were made: created where missing.
    return linhas + TEsquemaBanco::fLinhasAtualizacao();
}

std::unique_ptr<QSqlQuery> TCustomDAO::fCriarQuery(const QString &sql) const
{
    TDm &dm = TDm::instance();
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(dm.pIniciarTransacao());
    // Runs on the shared connection; a blank sql leaves the query unprepared for the caller to
    // prepare.
    auto query = std::make_unique<QSqlQuery>(dm.IdbCorvex());
    if (!sql.trimmed().isEmpty())
        query->prepare(sql);
    return query;
}

bool TCustomDAO::fExecutarGravacao(QSqlQuery &query, const QString &mensagemErro) const
{
    TDm &dm = TDm::instance();
    // The commit runs only after a successful execute; inside a group pCommit marks a savepoint
    // instead.
    if (TDm::fExecutarQuery(query) && dm.pCommit())
        return true;
    // A failure of either the execute or the commit is rolled back, and inside a group only back
    // to the savepoint.
    dm.pRollback();
    if (!mensagemErro.isEmpty())
        pMostrarAviso(mensagemErro);
    return false;
}

bool TCustomDAO::fGravarPreparada(const QString &sql, const std::function<void(QSqlQuery &)> &vincular,
                                  const QString &mensagemErro) const
{
    // Reuses the group's cached statement; outside a group, or when the group cannot prepare it, a
    // query is made for this write alone.
    QSqlQuery *query = TDm::instance().fPreparadaNoGrupo(sql);
    std::unique_ptr<QSqlQuery> propria;
    if (!query) {
        propria = fCriarQuery();
        // When preparing fails here, the message is shown even when it is empty, unlike in
        // fExecutarGravacao.
        if (!propria->prepare(sql)) {
            TDm::instance().pRollback();
            pMostrarAviso(mensagemErro);
            return false;
        }
        query = propria.get();
    }
    vincular(*query);
    return fExecutarGravacao(*query, mensagemErro);
}

// m_ativo is false when no group started, so fConcluir and the destructor then do nothing.
TGrupoGravacoes::TGrupoGravacoes()
    : m_ativo(TDm::instance().pIniciarGrupo())
{
}

TGrupoGravacoes::~TGrupoGravacoes()
{
    // A failed final commit is shown to the user by fConcluir itself; a destructor has no one to tell.
    static_cast<void>(fConcluir());
}

bool TGrupoGravacoes::fConcluir()
{
    if (!m_ativo)
        return true;
    // Cleared before the group ends, so the destructor after an explicit fConcluir does not end
    // the group twice.
    m_ativo = false;
    return TDm::instance().pConcluirGrupo();
}
