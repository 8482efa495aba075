/*
 * Tests TSistemaDeLogInterno writing into a temporary folder, and the global pLogInterno with its
 * default configuration under the application path. fConfiguracao fixes the file name and header,
 * so only the folder and the two switches vary between tests. Tests that call
 * pDefinirCaminhoAplicacao or set CORVEX_REINF_HOME reset them before ending, because the path is
 * global and later tests would otherwise see it.
 */
#include "common/CaminhoAplicacao.h"
#include "support/QStringGTest.h"
#include "common/SistemaDeLogInterno.h"
#include "support/MensagensGravadas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

rSistemaLog fConfiguracao(const QString &pasta, bool registrar, bool alerta = false)
{
    rSistemaLog s;
    s.Registrar = registrar;
    s.ExibirAlerta = alerta;
    s.CaminhoParaSalvarLog = pasta;
    s.NomeDoArquivo = QStringLiteral("Log_Exportacao.Txt");
    s.CabecalhoDosLogs = QString::fromUtf8("[Exportação] - ");
    return s;
}

QByteArray fConteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder exists right after construction, before any write. Lines end in CR LF and are written
// in Windows-1252. A blank message is written as is, and a second instance appends to the same
// file rather than truncating it.
TEST(SistemaDeLogInterno, CriaAPastaEAcrescentaLinhasEmWin1252)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString pasta = tmp.path() + QStringLiteral("/Log_Interno/");
    TSistemaDeLogInterno log(fConfiguracao(pasta, true));
    EXPECT_TRUE(QDir(pasta).exists());

    log.pSistemaDeLogInterno(QString::fromUtf8("assinatura ação"));
    log.pSistemaDeLogInterno(QStringLiteral("  ")); // a blank message gets no header
    TSistemaDeLogInterno(fConfiguracao(pasta, true)).pSistemaDeLogInterno(QStringLiteral("fim"));

    EXPECT_EQ(fConteudo(pasta + QStringLiteral("Log_Exportacao.Txt")),
              QByteArray("[Exporta\xe7\xe3o] - assinatura a\xe7\xe3o\r\n  \r\n[Exporta\xe7\xe3o] - fim\r\n"));
}

// With ExibirAlerta on, the line, header included, is also shown as a message, which the recorder
// captures.
TEST(SistemaDeLogInterno, AlertaMostraALinhaAoUsuario)
{
    QTemporaryDir tmp;
    TMensagensGravadas mensagens;
    TSistemaDeLogInterno log(fConfiguracao(tmp.path() + QLatin1Char('/'), true, true));
    log.pSistemaDeLogInterno(QStringLiteral("passo"));
    EXPECT_EQ(mensagens.textos, QStringList{QString::fromUtf8("[Exportação] - passo")});
}

// With Registrar off, not even the folder is created.
TEST(SistemaDeLogInterno, DesligadoNaoCriaNemEscreve)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + QStringLiteral("/Log_Interno/");
    TSistemaDeLogInterno log(fConfiguracao(pasta, false));
    log.pSistemaDeLogInterno(QStringLiteral("nada"));
    EXPECT_FALSE(QDir(pasta).exists());
}

TEST(SistemaDeLogInterno, FalhaAoGravarChegaAoChamador)
{
    QTemporaryDir tmp;
    // A file where the folder should be: the folder cannot be made, the write fails.
    const QString bloqueio = tmp.path() + QStringLiteral("/arquivo");
    QFile f(bloqueio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder path ends in a slash after an existing file, so it cannot be made. The failure
    // reaches the caller as ELogInterno.
    TSistemaDeLogInterno log(fConfiguracao(bloqueio + QLatin1Char('/'), true));
    EXPECT_THROW(log.pSistemaDeLogInterno(QStringLiteral("linha")), ELogInterno);
}

// The default configuration has Registrar off, so pLogInterno creates no folder. Resetting the
// path at the end stops later tests from using this temporary folder after it is removed.
TEST(LogInterno, ComoEntregueNaoGravaNada)
{
    QTemporaryDir tmp;
    pDefinirCaminhoAplicacao(tmp.path());
    const rSistemaLog config = fConfiguracaoLogInterno();
    EXPECT_FALSE(config.Registrar);
    EXPECT_EQ(config.CaminhoParaSalvarLog, tmp.path() + QStringLiteral("/Log_Interno/"));
    EXPECT_EQ(config.NomeDoArquivo, QStringLiteral("Log_Exportacao.Txt"));
    EXPECT_EQ(config.CabecalhoDosLogs, QString::fromUtf8("[Padrão] - "));
    pLogInterno(QStringLiteral("mensagem"));
    EXPECT_FALSE(QDir(tmp.path() + QStringLiteral("/Log_Interno")).exists());
    pDefinirCaminhoAplicacao(QString());
}

// While both are set, the explicit path wins over CORVEX_REINF_HOME, and a trailing slash is added
// to either. test_common is the name of the test program looked for in the fallback folder.
TEST(CaminhoAplicacao, VariavelDeAmbienteEDefinicaoExplicita)
{
    QTemporaryDir tmp;
    qputenv("CORVEX_REINF_HOME", tmp.path().toUtf8());
    EXPECT_EQ(fCaminhoAplicacao(), tmp.path() + QLatin1Char('/'));
    pDefinirCaminhoAplicacao(QStringLiteral("/opt/corvex"));
    EXPECT_EQ(fCaminhoAplicacao(), QStringLiteral("/opt/corvex/"));
    pDefinirCaminhoAplicacao(QString());
    qunsetenv("CORVEX_REINF_HOME");
    // Without either, the folder of the running test program.
    EXPECT_TRUE(QFile::exists(fCaminhoAplicacao() + QStringLiteral("test_common")));
}

} // namespace
