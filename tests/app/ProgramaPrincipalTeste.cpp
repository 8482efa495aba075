// The main job of corvex-reinf, run as the user runs it: a child process with a home
// folder of its own.
#include "data/CriadorBanco.h"
#include "app/inicio/TOpcoesPrincipal.h"
#include "erp/demo/UsuariosDemo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Outcome of one run: status stays -1 when the run timed out or the process crashed, and the
// outputs are then empty or whatever was read.
struct Execucao
{
    int status = -1;
    QString saida;
    QString erros;
};

// Each test gets a fresh temporary HOME, so the default database and secrets file are created
// inside it and removed with it.
class ProgramaPrincipal : public ::testing::Test
{
protected:
    // Runs the program with HOME in the test's folder and nothing else pointing at
    // the real configuration.
    Execucao fExecutar(const QStringList &argumentos, const QByteArray &entrada = {})
    {
        QProcess processo;
        // The real environment is copied and then trimmed. Without the XDG variables, Qt's
        // standard paths fall back to HOME's .local/share and .config, which is where fBancoPadrao
        // and fSegredos look.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Without a display the program runs its job without windows.
        for (const char *nome : {"CORVEX_REINF_SEGREDOS", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS",
                                 "XDG_CONFIG_DIRS", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ambiente.remove(QString::fromLatin1(nome));
        ambiente.insert(QStringLiteral("HOME"), m_home.path());
        processo.setProcessEnvironment(ambiente);
        processo.start(QStringLiteral(CORVEX_REINF_PROGRAMA), argumentos);
        // Closing the write channel after the input gives the program end-of-file on stdin, so a
        // read there cannot hang.
        processo.write(entrada);
        processo.closeWriteChannel();
        Execucao e;
        // 300000 ms is five minutes. After a timeout the process is killed and awaited so QProcess
        // is not destroyed while it runs.
        if (!processo.waitForFinished(300000)) {
            processo.kill();
            processo.waitForFinished();
            ADD_FAILURE() << "o programa não terminou";
            return e;
        }
        // A crash counts as -1, so it never passes as exit code 0.
        e.status = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
        e.saida = QString::fromUtf8(processo.readAllStandardOutput());
        e.erros = QString::fromUtf8(processo.readAllStandardError());
        return e;
    }

    // Default database path under the test HOME; it is only right because the XDG variables were
    // removed.
    QString fBancoPadrao() const
    {
        return m_home.path() + QStringLiteral("/.local/share/CorvexReinf/Database/KEMPA.GDB");
    }
    QString fSegredos() const { return m_home.path() + QStringLiteral("/.config/CorvexReinf/segredos.ini"); }

    // Owns the test HOME; the folder and everything in it go when the fixture is destroyed.
    QTemporaryDir m_home;
};

// The first run creates a 3-company database and the secrets file; the second asks for 5 companies
// but must reuse what exists. The test then reads the file with isql-fb to prove it is a real
// Firebird database.
TEST_F(ProgramaPrincipal, PrimeiraExecucaoCriaOBancoEASegundaOReaproveita)
{
    const Execucao primeira = fExecutar({QStringLiteral("--empresas"), QStringLiteral("3"), QStringLiteral("--notas"),
                                         QStringLiteral("90")});
    ASSERT_EQ(primeira.status, 0) << primeira.erros.toStdString() << primeira.saida.toStdString();
    EXPECT_TRUE(QFileInfo::exists(fBancoPadrao()));
    for (const QString &esperado :
         {QStringLiteral("criando o banco de demonstração com 3 matrizes e 90 notas"),
          QStringLiteral("Conectado em modo LOCAL"), QStringLiteral("SPREPARG_UNI disponível"),
          QStringLiteral("Versão do banco: 02.650"), QStringLiteral("Empresas: 3 matrizes"),
          QStringLiteral("Usuários: 2"), QString(TUsuariosDemo::fSupervisor() + QStringLiteral(" (supervisor, todas as empresas)")),
          QString(TUsuariosDemo::fUsuario() + QStringLiteral(" (")),
          // The second head office is a new client: nothing of it was sent yet.
          QStringLiteral("TabRe1000: 2 (2 finalizados)"), QStringLiteral("TabRe2099: 2 (2 finalizados)"),
          QStringLiteral("TabRe1070: 0 (0 finalizados)"),
          QStringLiteral("Tabelas ausentes no banco: TabRe2030, TabRe2040, TabRe2050, TabRe2070")})
        EXPECT_TRUE(primeira.saida.contains(esperado)) << esperado.toStdString() << "\n" << primeira.saida.toStdString();
    // The R-2098 table must not appear anywhere in the summary.
    EXPECT_FALSE(primeira.saida.contains(QStringLiteral("TabRe2098")));

    // The secrets file: every value, readable by its owner only, passwords not printed.
    ASSERT_TRUE(QFileInfo::exists(fSegredos()));
    // Every group and other read/write bit must be clear, so only the owner can read or write the
    // file.
    EXPECT_EQ(QFile::permissions(fSegredos()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                  | QFile::WriteOther),
              0);
    QSettings segredos(fSegredos(), QSettings::IniFormat);
    // Exactly nine keys: each secret the program writes.
    EXPECT_EQ(segredos.allKeys().size(), 9);
    const QString senha = segredos.value(QStringLiteral("Banco/SenhaAdministradorPadrao")).toString();
    const QString token = segredos.value(QStringLiteral("Login/TokenLancamento")).toString();
    ASSERT_FALSE(senha.isEmpty());
    // The password must appear in neither output stream.
    EXPECT_FALSE(primeira.saida.contains(senha));
    EXPECT_FALSE(primeira.erros.contains(senha));

    // The second run finds the database: a different size asked changes nothing.
    const Execucao segunda = fExecutar({QStringLiteral("--empresas"), QStringLiteral("5")});
    ASSERT_EQ(segunda.status, 0) << segunda.erros.toStdString();
    EXPECT_TRUE(segunda.saida.contains(QStringLiteral("KEMPA.GDB (existente)")));
    EXPECT_FALSE(segunda.saida.contains(QStringLiteral("criando")));
    // Still 3 head offices: the 5 asked for is ignored because the database exists.
    EXPECT_TRUE(segunda.saida.contains(QStringLiteral("Empresas: 3 matrizes")));
    EXPECT_TRUE(segunda.saida.contains(QStringLiteral("segredos.ini (completo)")));
    QSettings depois(fSegredos(), QSettings::IniFormat);
    // The token is the same as before, so an existing complete secrets file is not regenerated.
    EXPECT_EQ(depois.value(QStringLiteral("Login/TokenLancamento")).toString(), token);

    // A real Firebird database: isql-fb reads it.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // A missing isql-fb makes the test fail instead of being skipped.
    ASSERT_FALSE(isql.isEmpty()) << "isql-fb (firebird3.0-utils) não está instalado";
    QProcess leitor;
    leitor.start(isql, {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"), fBancoPadrao()});
    // Each result carries a label so it can be found in isql output. ESTAB_EMPR = 0 selects head
    // offices, which should match the "3 matrizes" printed above.
    leitor.write("SELECT 'MATRIZES=' || COUNT(*) FROM TABGREMPR WHERE ESTAB_EMPR = 0;\n"
                 "SELECT 'SINCRONA=' || MON$FORCED_WRITES FROM MON$DATABASE;\n");
    leitor.closeWriteChannel();
    // The query may take up to 60 s before the test gives up.
    ASSERT_TRUE(leitor.waitForFinished(60000));
    const QString lido = QString::fromLocal8Bit(leitor.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QStringLiteral("MATRIZES=3"))) << leitor.readAllStandardError().toStdString();
    // Filled without forced writes, it is handed over with them on.
    EXPECT_TRUE(lido.contains(QStringLiteral("SINCRONA=1"))) << lido.toStdString();
}

TEST_F(ProgramaPrincipal, PastaDoBancoInformada)
{
    // A space in the folder name checks that the path reaches the program whole.
    const QString pasta = m_home.path() + QStringLiteral("/dados com espaço");
    const Execucao e = fExecutar({QStringLiteral("--pasta"), pasta, QStringLiteral("--empresas"), QStringLiteral("1"),
                                  QStringLiteral("--notas"), QStringLiteral("10")});
    ASSERT_EQ(e.status, 0) << e.erros.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/KEMPA.GDB")));
    EXPECT_FALSE(QFileInfo::exists(fBancoPadrao()));
    // With --empresas 1 the summary reports one head office and two establishments.
    EXPECT_TRUE(e.saida.contains(QStringLiteral("Empresas: 1 matriz e 2 estabelecimentos")));
}

TEST_F(ProgramaPrincipal, BancoQueNaoAbreDaAMensagemESaiComFalha)
{
    // The trailing slash lets the file name be appended directly.
    const QString pasta = m_home.path() + QStringLiteral("/estragado/");
    QDir().mkpath(pasta);
    QFile lixo(pasta + QStringLiteral("KEMPA.GDB"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that exists but is no database.
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    const Execucao e = fExecutar({QStringLiteral("--pasta"), pasta});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.erros.contains(
        QStringLiteral("Não foi possível conectar-se. Verifique o servidor de dados e o caminho especificado.")))
        << e.erros.toStdString();
    EXPECT_FALSE(e.saida.contains(QStringLiteral("criando")));
    QFile depois(pasta + QStringLiteral("KEMPA.GDB"));
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    // The file must still hold those same bytes, so a database that fails to open is never
    // replaced by a new one.
    EXPECT_EQ(depois.readAll(), QByteArray(4096, 'x'));
}

TEST_F(ProgramaPrincipal, BancoSemAsTabelasDoErpSaiComFalhaSemCriarNada)
{
    const QString pasta = m_home.path() + QStringLiteral("/vazio/");
    QDir().mkpath(pasta);
    QString erro;
    // Creates a database file without the ERP tables, so the program finds it "(existente)" but
    // cannot read it.
    ASSERT_TRUE(TCriadorBanco::fCriarBanco(pasta + QStringLiteral("KEMPA.GDB"), &erro, false)) << erro.toStdString();
    const Execucao e = fExecutar({QStringLiteral("--pasta"), pasta});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.saida.contains(QStringLiteral("(existente)")));
    EXPECT_TRUE(e.saida.contains(QStringLiteral("SPREPARG_UNI ausente"))) << e.saida.toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("Não foi possível ler o banco de dados"))) << e.erros.toStdString();
}

// A regular file used as a parent makes the folder impossible to create (exit 1). A non-numeric
// --empresas is a usage error (exit 2, with the usage text), and no default database is made.
TEST_F(ProgramaPrincipal, PastaQueNaoPodeSerCriadaOuOpcaoErrada)
{
    QFile arquivo(m_home.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const Execucao semPasta = fExecutar({QStringLiteral("--pasta"), arquivo.fileName() + QStringLiteral("/banco")});
    EXPECT_EQ(semPasta.status, 1);
    EXPECT_TRUE(semPasta.erros.contains(QStringLiteral("Erro: Não foi possível criar a pasta"))) << semPasta.erros.toStdString();

    const Execucao errada = fExecutar({QStringLiteral("--empresas"), QStringLiteral("muitas")});
    EXPECT_EQ(errada.status, 2);
    EXPECT_TRUE(errada.erros.contains(QStringLiteral("Valor inválido para --empresas: muitas")));
    EXPECT_TRUE(errada.erros.contains(QStringLiteral("Uso: corvex-reinf")));
    EXPECT_FALSE(QFileInfo::exists(fBancoPadrao()));
}

TEST(OpcoesPrincipal, LeituraDasOpcoes)
{
    struct Caso
    {
        QStringList argumentos;
        bool aceitas;
        int empresas;
        int notas;
    };
    // Each case gives arguments, whether they are accepted, and the expected counts: 12 and 2000
    // are the defaults. A count of 0, a non-number, a missing value, a blank folder and an unknown
    // option are all rejected.
    const Caso casos[] = {
        {{}, true, 12, 2000},
        {{QStringLiteral("--empresas"), QStringLiteral("300"), QStringLiteral("--notas"), QStringLiteral("250000")}, true, 300, 250000},
        {{QStringLiteral("--empresas"), QStringLiteral("0")}, false, 0, 0},
        {{QStringLiteral("--empresas"), QStringLiteral("dez")}, false, 0, 0},
        {{QStringLiteral("--notas")}, false, 0, 0},
        {{QStringLiteral("--pasta"), QStringLiteral("  ")}, false, 0, 0},
        {{QStringLiteral("--servidor"), QStringLiteral("x")}, false, 0, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(QLatin1Char(' ')).toStdString());
        TOpcoesPrincipal opcoes;
        QString erro;
        EXPECT_EQ(TOpcoesPrincipal::fLer(caso.argumentos, &opcoes, &erro), caso.aceitas);
        if (caso.aceitas) {
            EXPECT_EQ(opcoes.Empresas, caso.empresas);
            EXPECT_EQ(opcoes.Notas, caso.notas);
            // No accepted case passes --pasta, so Pasta must equal the default, which ends in a
            // slash.
            EXPECT_EQ(opcoes.Pasta, TOpcoesPrincipal::fPastaPadrao());
            EXPECT_TRUE(opcoes.Pasta.endsWith(QStringLiteral("/CorvexReinf/Database/")));
        } else {
            EXPECT_FALSE(erro.isEmpty());
        }
    }
    TOpcoesPrincipal opcoes;
    QString erro;
    ASSERT_TRUE(TOpcoesPrincipal::fLer({QStringLiteral("--pasta"), QStringLiteral("/srv/dados")}, &opcoes, &erro));
    // A given folder gets a trailing slash appended.
    EXPECT_EQ(opcoes.Pasta, QStringLiteral("/srv/dados/"));
}

} // namespace
