#include "BancoTeste.h"

#include "app/data/CriadorBanco.h"
#include "app/data/EsquemaBanco.h"
#include "app/data/data_module.h"
#include "common/SegredosSistema.h"

#include <QCoreApplication>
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
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return padrao.match(nome).hasMatch();
}

} // namespace

struct TBancoTeste::Impl
{
    QTemporaryDir pasta{QDir::tempPath() + QStringLiteral("/corvex-banco-XXXXXX")};
    bool pronto = false;
    QString erro;
};

TBancoTeste &TBancoTeste::instancia()
{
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

TBancoTeste::TBancoTeste()
    : d(std::make_unique<Impl>())
{
    if (!d->pasta.isValid()) {
        d->erro = QStringLiteral("pasta temporária: ") + d->pasta.errorString();
        return;
    }
    if (!qEnvironmentVariableIsSet("CORVEX_REINF_SEGREDOS")) {
        qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(d->pasta.filePath(QStringLiteral("segredos.ini"))));
        SegredosSistema::fGravar(SegredosSistema::SenhaAdministradorPadrao, fSenhaAdministradorTeste());
        SegredosSistema::fGravar(SegredosSistema::SenhaAlternativa, fSenhaAlternativaTeste());
    }
    QString erro;
    if (!TCriadorBanco::fCriarBanco(fArquivo(), &erro)) {
        d->erro = QStringLiteral("criação do banco: ") + erro;
        return;
    }
    if (!fConectar())
        return;
    QStringList falhas;
    if (!TEsquemaBanco::fCriarEsquema(&falhas)) {
        d->erro = QStringLiteral("esquema: ") + falhas.join(QLatin1Char('\n'));
        return;
    }
    TDm::instance().pExecutarScriptBanco(TDm::fScriptPadrao());
    d->pronto = true;
}

TBancoTeste::~TBancoTeste()
{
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
    return d->pasta.path() + QLatin1Char('/');
}

QString TBancoTeste::fArquivo() const
{
    return fPasta() + QStringLiteral("KEMPA.GDB");
}

bool TBancoTeste::fConectar()
{
    TDm &dm = TDm::instance();
    if (dm.fConectado() && dm.fNomeBanco() == fArquivo())
        return true;
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), fPasta(), QString())) {
        d->erro = QStringLiteral("conexão: ") + dm.fUltimoErroConexao();
        return false;
    }
    return true;
}

void TBancoTeste::pEsvaziarTabelas(const QStringList &tabelas)
{
    const QStringList lista = tabelas.isEmpty() ? TEsquemaBanco::fTabelas() : tabelas;
    for (const QString &tabela : lista)
        fExecutar(QStringLiteral("DELETE FROM ") + tabela);
}

bool TBancoTeste::fExecutar(const QString &sql, const QVariantList &valores)
{
    TDm &dm = TDm::instance();
    dm.pIniciarTransacao();
    QSqlQuery query(dm.IdbCorvex());
    bool certo = query.prepare(sql);
    if (certo) {
        for (const QVariant &valor : valores)
            query.addBindValue(valor);
        certo = query.exec();
    }
    if (!certo) {
        ADD_FAILURE() << "SQL falhou: " << sql.toStdString() << "\n"
                      << query.lastError().text().toStdString();
        dm.pRollback();
        return false;
    }
    query.finish();
    if (!dm.pCommit()) {
        ADD_FAILURE() << "commit falhou: " << sql.toStdString();
        return false;
    }
    return true;
}

qlonglong TBancoTeste::fContar(const QString &tabela)
{
    if (!fIdentificador(tabela))
        return -1;
    TDm &dm = TDm::instance();
    dm.pIniciarTransacao();
    QSqlQuery query(dm.IdbCorvex());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

void TTesteComBanco::SetUp()
{
    TBancoTeste &banco = TBancoTeste::instancia();
    ASSERT_TRUE(banco.fPronto()) << banco.fErro().toStdString();
    ASSERT_TRUE(banco.fConectar()) << banco.fErro().toStdString();
    banco.pEsvaziarTabelas();
}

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

    bool fRodar(const QStringList &argumentos, int espera)
    {
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_SENHA_SYSDBA"), senha);
        ambiente.remove(QStringLiteral("FIREBIRD"));
        ambiente.remove(QStringLiteral("FIREBIRD_LOCK"));
        processo.setProcessEnvironment(ambiente);
        processo.start(QStringLiteral("bash"), QStringList{fScript()} + argumentos);
        if (!processo.waitForFinished(espera)) {
            processo.kill();
            processo.waitForFinished(2000);
            erro = QStringLiteral("o script do servidor não terminou a tempo");
            return false;
        }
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
        if (d->fRodar({QStringLiteral("iniciar"), d->pasta.path(), QString::number(d->porta),
                       QString::number(QCoreApplication::applicationPid())},
                      60000)) {
            d->ativo = true;
            return true;
        }
        d->fRodar({QStringLiteral("parar"), d->pasta.path()}, 15000);
    }
    return false;
}

void TServidorFirebirdTeste::pParar()
{
    if (!d->ativo)
        return;
    d->fRodar({QStringLiteral("parar"), d->pasta.path()}, 15000);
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
