/*
 * Builds one Firebird database per test program and hands it out through the TBancoTeste
 * singleton. Its constructor makes a temporary folder and points the secrets file there unless one
 * is already set. It then copies a model database, which is built once per build tree for each
 * hash of the schema scripts under a lock file, and connects TDm in LOCAL mode. Tests use the
 * database through fConectar, fExecutar (one prepared statement, then commit or rollback) and
 * fContar, and TTesteComBanco::SetUp reconnects and empties the tables before each test.
 * TServidorFirebirdTeste runs a server of its own through a shell script on a free loopback port,
 * trying up to three ports.
 */
#include "BancoTeste.h"

#include "data/CriadorBanco.h"
#include "data/EsquemaBanco.h"
#include "data/data_module.h"
#include "common/SegredosSistema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLockFile>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Only names the schema knows (or plain identifiers) go into statements.
bool fIdentificador(const QString &nome)
{
    // Compiled once. A letter or underscore first, then letters, digits, underscores or "$":
    // "RDB$DATABASE" passes, "T;X" and "T X" fail.
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return padrao.match(nome).hasMatch();
}

} // namespace

// pasta is a QTemporaryDir, removed with everything in it when Impl is destroyed; pronto becomes
// true only after every constructor step; erro keeps the first failure.
struct TBancoTeste::Impl
{
    // The XXXXXX part is replaced by unique characters, so parallel test programs get separate
    // folders.
    QTemporaryDir pasta{QDir::tempPath() + QStringLiteral("/corvex-banco-XXXXXX")};
    bool pronto = false;
    QString erro;
};

TBancoTeste &TBancoTeste::instancia()
{
    // Built on the first call and destroyed at program exit: the destructor body disconnects TDm,
    // and then Impl removes the folder.
    static TBancoTeste banco;
    return banco;
}

QString TBancoTeste::fSenhaAdministradorTeste()
{
    return QStringLiteral("admTeste1");
}

QString TBancoTeste::fSenhaAlternativaTeste()
{
    return QStringLiteral("altTeste2");
}

// Any failed step stores erro and returns with pronto false; TTesteComBanco::SetUp then stops each
// test with that text.
TBancoTeste::TBancoTeste()
    : d(std::make_unique<Impl>())
{
    if (!d->pasta.isValid()) {
        d->erro = QStringLiteral("pasta temporária: ") + d->pasta.errorString();
        return;
    }
    // A variable set by the caller is kept as it is, and then no test passwords are written.
    if (!qEnvironmentVariableIsSet("CORVEX_REINF_SEGREDOS")) {
        // The secrets file lives in the temporary folder and goes away with it.
        qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(d->pasta.filePath(QStringLiteral("segredos.ini"))));
        if (!SegredosSistema::fGravar(SegredosSistema::SenhaAdministradorPadrao, fSenhaAdministradorTeste())
            || !SegredosSistema::fGravar(SegredosSistema::SenhaAlternativa, fSenhaAlternativaTeste())) {
            d->erro = QStringLiteral("arquivo de segredos: ") + SegredosSistema::fArquivo();
            return;
        }
    }
    // Empty when the model could not be made; fModelo has then already set erro.
    const QString modelo = fModelo(&d->erro);
    if (modelo.isEmpty())
        return;
    // The fresh temporary folder has no database file yet, so QFile::copy, which does not
    // overwrite, can create it.
    if (!QFile::copy(modelo, fArquivo())) {
        d->erro = QStringLiteral("cópia do banco modelo ") + modelo;
        return;
    }
    // Owner read and write, so the copy can be opened for writing whatever mode the model file
    // has.
    QFile::setPermissions(fArquivo(), QFile::ReadOwner | QFile::WriteOwner);
    // fConectar has set erro when it fails.
    if (!fConectar())
        return;
    d->pronto = true;
}

// The name of the model is the first 16 hex characters of a SHA-1 over every schema script's lines
// and the default script, so any change to the scripts leads to a new model file.
QString TBancoTeste::fModelo(QString *erro)
{
    // Creating the schema costs seconds (hundreds of statements, each committed);
    // a model database per version of the scripts is made once per build tree and
    // copied by every test program.
    QCryptographicHash resumo(QCryptographicHash::Sha1);
    for (const QString &script : TEsquemaBanco::fScripts())
        resumo.addData(TEsquemaBanco::fLinhas(script).join(QLatin1Char('\n')).toUtf8());
    resumo.addData(TDm::fScriptPadrao().join(QLatin1Char('\n')).toUtf8());
    const QString pasta = QStringLiteral(CORVEX_BINARY_DIR) + QStringLiteral("/tests/banco-modelo");
    QDir().mkpath(pasta);
    const QString modelo = pasta + QStringLiteral("/KEMPA-") + QString::fromLatin1(resumo.result().toHex().left(16))
                           + QStringLiteral(".GDB");
    // Fast path without a lock when the model already exists.
    if (QFileInfo::exists(modelo))
        return modelo;

    // The lock keeps two test programs from building the same model together; it is seen as stale
    // after 10 minutes (600000 ms), and the wait for it lasts up to 2 minutes (120000 ms).
    QLockFile trava(modelo + QStringLiteral(".lock"));
    trava.setStaleLockTime(600000);
    if (!trava.tryLock(120000)) {
        *erro = QStringLiteral("banco modelo em uso: ") + modelo;
        return {};
    }
    // Checked again under the lock, since another program may have finished the model while this
    // one waited.
    if (QFileInfo::exists(modelo))
        return modelo;
    // Built under a ".novo" name, so the final name appears only when the model is complete; a
    // leftover from an interrupted build is removed first.
    const QString provisorio = modelo + QStringLiteral(".novo");
    QFile::remove(provisorio);
    QString falha;
    if (!TCriadorBanco::fCriarBanco(provisorio, &falha, false)) {
        *erro = QStringLiteral("criação do banco: ") + falha;
        return {};
    }
    TDm &dm = TDm::instance();
    QFileInfo info(provisorio);
    // The model is opened by its own name: the connection takes a folder and KEMPA.GDB.
    const QString pastaModelo = info.absolutePath() + QStringLiteral("/montagem/");
    QDir(pastaModelo).removeRecursively();
    QDir().mkpath(pastaModelo);
    // The connection opens KEMPA.GDB inside a folder, so the new file is moved into "montagem"
    // under that name.
    if (!QFile::rename(provisorio, pastaModelo + QStringLiteral("KEMPA.GDB"))) {
        *erro = QStringLiteral("banco modelo não pôde ser movido");
        return {};
    }
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), pastaModelo, QString())) {
        *erro = QStringLiteral("conexão ao banco modelo: ") + dm.fUltimoErroConexao();
        return {};
    }
    QStringList falhas;
    const bool esquema = TEsquemaBanco::fCriarEsquema(&falhas);
    // The default script runs and the connection closes even when the schema failed, so the file
    // is no longer open when it is renamed or the error is returned.
    dm.pExecutarScriptBanco(TDm::fScriptPadrao());
    dm.pDesconectar();
    if (!esquema) {
        *erro = QStringLiteral("esquema: ") + falhas.join(QLatin1Char('\n'));
        return {};
    }
    // Only this rename makes the model exist under its final name, which is what other programs
    // check for.
    if (!QFile::rename(pastaModelo + QStringLiteral("KEMPA.GDB"), modelo)) {
        *erro = QStringLiteral("banco modelo não pôde ser gravado: ") + modelo;
        return {};
    }
    QDir(pastaModelo).removeRecursively();
    // The lock is released when trava is destroyed on return.
    return modelo;
}

TBancoTeste::~TBancoTeste()
{
    // Disconnects before Impl removes the folder that holds the database file.
    TDm::instance().pDesconectar();
}

bool TBancoTeste::fPronto() const
{
    return d->pronto;
}

QString TBancoTeste::fErro() const
{
    return d->erro;
}

QString TBancoTeste::fPasta() const
{
    // path() has no trailing separator; one is added so file names can be appended directly.
    return d->pasta.path() + QLatin1Char('/');
}

QString TBancoTeste::fArquivo() const
{
    return fPasta() + QStringLiteral("KEMPA.GDB");
}

bool TBancoTeste::fConectar()
{
    TDm &dm = TDm::instance();
    // Already on this very file: nothing to do, and the open transaction is kept.
    if (dm.fConectado() && dm.fNomeBanco() == fArquivo())
        return true;
    // LOCAL mode takes the folder, and the connection opens KEMPA.GDB inside it.
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), fPasta(), QString())) {
        d->erro = QStringLiteral("conexão: ") + dm.fUltimoErroConexao();
        return false;
    }
    return true;
}

void TBancoTeste::pEsvaziarTabelas(const QStringList &tabelas)
{
    // An empty list means every table of the schema; each DELETE runs through fExecutar, so each
    // commits on its own and reports its own failure.
    const QStringList lista = tabelas.isEmpty() ? TEsquemaBanco::fTabelas() : tabelas;
    for (const QString &tabela : lista)
        fExecutar(QStringLiteral("DELETE FROM ") + tabela);
}

// Values are bound by position, in order, to the statement's "?" placeholders.
bool TBancoTeste::fExecutar(const QString &sql, const QVariantList &valores)
{
    TDm &dm = TDm::instance();
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(dm.pIniciarTransacao());
    QSqlQuery query(dm.IdbCorvex());
    bool certo = query.prepare(sql);
    if (certo) {
        for (const QVariant &valor : valores)
            query.addBindValue(valor);
        certo = query.exec();
    }
    // A failed prepare or exec becomes a test failure with the driver's message, and the
    // transaction is rolled back.
    if (!certo) {
        ADD_FAILURE() << "SQL falhou: " << sql.toStdString() << "\n"
                      << query.lastError().text().toStdString();
        dm.pRollback();
        return false;
    }
    // finish() releases the statement's results before the commit.
    query.finish();
    if (!dm.pCommit()) {
        ADD_FAILURE() << "commit falhou: " << sql.toStdString();
        return false;
    }
    return true;
}

qlonglong TBancoTeste::fContar(const QString &tabela)
{
    // Only an identifier is appended to the statement; anything else returns -1.
    if (!fIdentificador(tabela))
        return -1;
    TDm &dm = TDm::instance();
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(dm.pIniciarTransacao());
    QSqlQuery query(dm.IdbCorvex());
    // A failed query returns -1 without adding a test failure, unlike fExecutar.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// Stops the test with the error text when the database could not be built or reached, and
// otherwise starts it on empty tables.
void TTesteComBanco::SetUp()
{
    TBancoTeste &banco = TBancoTeste::instancia();
    ASSERT_TRUE(banco.fPronto()) << banco.fErro().toStdString();
    ASSERT_TRUE(banco.fConectar()) << banco.fErro().toStdString();
    banco.pEsvaziarTabelas();
}

// senha goes to the script through the environment; pasta holds the server's files; porta stays 0
// until fIniciar picks one; ativo is true between a successful start and pParar.
struct TServidorFirebirdTeste::Impl
{
    QString senha;
    QTemporaryDir pasta{QDir::tempPath() + QStringLiteral("/corvex-servidor-XXXXXX")};
    quint16 porta = 0;
    bool ativo = false;
    QString erro;

    QString fScript() const
    {
        return QStringLiteral(CORVEX_SOURCE_DIR) + QStringLiteral("/tools/firebird/servidor-teste.sh");
    }

    // A port the system has just handed out as free.
    static quint16 fPortaLivre()
    {
        // Binding to port 0 on loopback lets the system choose a free port, read back with
        // getsockname; the socket is then closed, so another process may take the port before the
        // server does. Returns 0 on any failure.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return 0;
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        endereco.sin_port = 0;
        quint16 porta = 0;
        socklen_t tamanho = sizeof endereco;
        if (::bind(s, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0
            && ::getsockname(s, reinterpret_cast<sockaddr *>(&endereco), &tamanho) == 0)
            porta = ntohs(endereco.sin_port);
        ::close(s);
        return porta;
    }

    // Runs the script with bash and waits espera milliseconds; the SYSDBA password goes in
    // FIREBIRD_SENHA_SYSDBA, and FIREBIRD and FIREBIRD_LOCK are removed from what the script
    // inherits.
    bool fRodar(const QStringList &argumentos, int espera)
    {
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_SENHA_SYSDBA"), senha);
        ambiente.remove(QStringLiteral("FIREBIRD"));
        ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
        processo.setProcessEnvironment(ambiente);
        processo.start(QStringLiteral("bash"), QStringList{fScript()} + argumentos);
        // On timeout the script is killed and given 2 seconds to end before erro is set.
        if (!processo.waitForFinished(espera)) {
            processo.kill();
            processo.waitForFinished(2000);
            erro = QStringLiteral("o script do servidor não terminou a tempo");
            return false;
        }
        // A crash or a non-zero exit code is a failure, and the script's standard error becomes
        // the message.
        if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
            erro = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
            return false;
        }
        return true;
    }
};

TServidorFirebirdTeste::TServidorFirebirdTeste(const QString &senhaSysdba)
    : d(std::make_unique<Impl>())
{
    d->senha = senhaSysdba;
}

TServidorFirebirdTeste::~TServidorFirebirdTeste()
{
    pParar();
}

bool TServidorFirebirdTeste::fIniciar()
{
    // A server already running counts as a successful start.
    if (d->ativo)
        return true;
    if (!d->pasta.isValid()) {
        d->erro = QStringLiteral("pasta temporária: ") + d->pasta.errorString();
        return false;
    }
    // A port taken between the choice and the start: try another one.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        d->porta = Impl::fPortaLivre();
        if (d->porta == 0) {
            d->erro = QStringLiteral("nenhuma porta livre em 127.0.0.1");
            continue;
        }
        // Starts with the folder, the chosen port and this program's process id, allowing up to 60
        // seconds.
        if (d->fRodar({QStringLiteral("iniciar"), d->pasta.path(), QString::number(d->porta),
                       QString::number(QCoreApplication::applicationPid())},
                      60000)) {
            d->ativo = true;
            return true;
        }
        // After a failed start, whatever may have started in the folder is stopped before the next
        // port is tried.
        d->fRodar({QStringLiteral("parar"), d->pasta.path()}, 15000);
    }
    // After three failed attempts erro holds the last error.
    return false;
}

void TServidorFirebirdTeste::pParar()
{
    if (!d->ativo)
        return;
    d->fRodar({QStringLiteral("parar"), d->pasta.path()}, 15000);
    // ativo is cleared even when the stop script fails, so a second pParar or the destructor does
    // not run it again.
    d->ativo = false;
}

QString TServidorFirebirdTeste::fErro() const
{
    return d->erro;
}

quint16 TServidorFirebirdTeste::fPorta() const
{
    return d->porta;
}

QString TServidorFirebirdTeste::fServidor() const
{
    return QStringLiteral("127.0.0.1/%1").arg(d->porta);
}
