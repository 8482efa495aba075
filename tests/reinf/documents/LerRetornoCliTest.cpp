/*
 * Runs the command-line program's ler-retorno subcommand as a child process and parses its
 * standard output as one JSON object. It also keeps the exit code and standard error text for the
 * checks. Successful reads of batch and query answers are checked against field values from the
 * fixtures. Every refusal is expected to exit with 1 and explain itself on standard error.
 * Refusals cover truncated files, bad option sets, files holding no query answer, and answers with
 * more events than the layout allows.
 */
#include "support/RetornoLoteSintetico.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Holds the child's outcome. Codigo stays -1 when the process did not finish, so a hung run fails
// the exit-code checks instead of passing.
struct TSaidaCli
{
    int Codigo = -1;
    QJsonObject Json;
    QString Erro;
};

TSaidaCli fLerRetorno(const QStringList &argumentos)
{
    QProcess cli;
    cli.start(QStringLiteral(CORVEX_REINF_CLI_EXE),
              QStringList{QStringLiteral("ler-retorno")} + argumentos);
    TSaidaCli saida;
    // Waits up to 60000 ms. On timeout or start failure the default TSaidaCli is returned, with
    // empty JSON and error text.
    if (!cli.waitForFinished(60000))
        return saida;
    saida.Codigo = cli.exitCode();
    // Output that is not a JSON object yields an empty QJsonObject. The size-limit test relies on
    // this to see that nothing was printed.
    saida.Json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    saida.Erro = QString::fromUtf8(cli.readAllStandardError());
    return saida;
}

QString fFixture(const char *nome)
{
    return QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/") + QLatin1String(nome);
}

} // namespace

TEST(LerRetornoCli, PrintsTheBatchReturnWithTheModelsNames)
{
    const TSaidaCli s = fLerRetorno({QStringLiteral("--lote"), fFixture("lote-processado-1_03_02.xml")});
    ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();
    EXPECT_EQ(s.Json[QStringLiteral("Status")][QStringLiteral("cdStatus")].toInt(), 2);
    const QJsonArray eventos = s.Json[QStringLiteral("evento")].toArray();
    ASSERT_EQ(eventos.size(), 4);
    // The second event of the batch answer is a totalizer. Its nested groups show that the model's
    // own member names become the JSON keys.
    const QJsonObject total = eventos[1][QStringLiteral("evtTotal")].toObject();
    EXPECT_EQ(total[QStringLiteral("InfoRecEv")][QStringLiteral("dhProcess")].toString(),
              QStringLiteral("2018-06-10T10:20:31"));
    const QJsonObject prest = total[QStringLiteral("InfoTotal")][QStringLiteral("RPrest")].toObject();
    // Enumerations are printed by their names, such as "tiCNO", not by their codes.
    EXPECT_EQ(prest[QStringLiteral("tpInscTomador")].toString(), QStringLiteral("tiCNO"));
    EXPECT_DOUBLE_EQ(prest[QStringLiteral("vlrTotalNRetAdic")].toDouble(), 7.25);
    // ArquivoReinf carries the event's raw XML text, so it begins with the root element.
    EXPECT_TRUE(eventos[0][QStringLiteral("ArquivoReinf")].toString().startsWith(QStringLiteral("<Reinf")));
    EXPECT_EQ(eventos[3][QStringLiteral("evtTotal")][QStringLiteral("IdeStatus")][QStringLiteral("regOcorrs")]
                  .toArray().size(), 3);
}

TEST(LerRetornoCli, PrintsTheQueryReturn)
{
    const TSaidaCli s = fLerRetorno({QStringLiteral("--consulta"), fFixture("consulta-1_03_02.xml")});
    ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();
    const QJsonObject info = s.Json[QStringLiteral("evtTotalContrib")][QStringLiteral("InfoTotalContrib")].toObject();
    EXPECT_EQ(info[QStringLiteral("indExistInfo")].toString(), QStringLiteral("eiComMovComInfo"));
    EXPECT_EQ(info[QStringLiteral("RTom")].toArray().size(), 2);
    EXPECT_EQ(info[QStringLiteral("RComl")][1][QStringLiteral("CRComl")].toString(), QStringLiteral("164602"));
}

TEST(LerRetornoCli, FailsOnAnAnswerItCannotReadAndOnBadOptions)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString cortado = pasta.filePath(QStringLiteral("cortado.xml"));
    QFile origem(fFixture("lote-processado-1_03_02.xml"));
    ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
    QFile destino(cortado);
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
    // Keeping only the first 900 bytes of a valid answer cuts the XML in the middle, which the
    // reader must refuse.
    destino.write(origem.readAll().left(900));
    destino.close();

    const TSaidaCli truncado = fLerRetorno({QStringLiteral("--lote"), cortado});
    EXPECT_EQ(truncado.Codigo, 1);
    EXPECT_TRUE(truncado.Erro.contains(QStringLiteral("não pôde ser lido"))) << truncado.Erro.toStdString();

    // The four sets are no options, a file that does not exist, both options together, and an
    // unknown option. Each must exit with 1 and a message.
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("--lote"), pasta.filePath(QStringLiteral("x"))},
                                    QStringList{QStringLiteral("--lote"), cortado, QStringLiteral("--consulta"), cortado},
                                    QStringList{QStringLiteral("--versao")}}) {
        const TSaidaCli s = fLerRetorno(args);
        EXPECT_EQ(s.Codigo, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(s.Erro.isEmpty());
    }
}

// A file that holds no query answer is not an empty answer.
TEST(LerRetornoCli, QueryOptionRefusesAFileWithoutAQueryAnswer)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const std::vector<std::pair<const char *, QByteArray>> casos{
        {"vazio", QByteArray()},
        {"texto", "apenas um texto\n"},
        {"outro xml", "<?xml version=\"1.0\"?><Reinf><evtInfoContri/></Reinf>"},
    };
    std::vector<std::pair<std::string, QString>> arquivos;
    for (const auto &[nome, conteudo] : casos) {
        const QString caminho = pasta.filePath(QString::fromUtf8(nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        arquivos.emplace_back(nome, caminho);
    }
    // A valid batch answer is also refused by --consulta, because it holds no query answer.
    arquivos.emplace_back("retorno de lote", fFixture("lote-processado-1_03_02.xml"));
    for (const auto &[nome, caminho] : arquivos) {
        const TSaidaCli s = fLerRetorno({QStringLiteral("--consulta"), caminho});
        EXPECT_EQ(s.Codigo, 1) << nome;
        EXPECT_TRUE(s.Erro.contains(QStringLiteral("não contém o retorno de uma consulta"))) << nome << ": "
                                                                                           << s.Erro.toStdString();
    }
}

// An answer beyond the layout's bounds is refused with the reason, not read.
TEST(LerRetornoCli, RefusesAnAnswerBeyondTheLayoutsBounds)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("grande.xml"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The synthetic answer has 101 events, one past the limit that the expected message states.
    f.write(fRetornoLoteSintetico(101).toUtf8());
    f.close();
    for (const char *opcao : {"--lote", "--consulta"}) {
        const TSaidaCli s = fLerRetorno({QString::fromLatin1(opcao), caminho});
        EXPECT_EQ(s.Codigo, 1) << opcao;
        EXPECT_TRUE(s.Erro.contains(QStringLiteral("101 eventos; um lote tem no máximo 100"))) << s.Erro.toStdString();
        // Nothing is printed on standard output, so nothing is read.
        EXPECT_TRUE(s.Json.isEmpty()) << opcao;
    }
}
