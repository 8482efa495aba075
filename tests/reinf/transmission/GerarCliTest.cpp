/*
 * Every test runs the built CLI as a child process through fGerar, which strips CORVEX_REINF_SENHA
 * from the inherited environment and sets it only when a password is passed, then gathers the exit
 * code, the non-empty stdout lines and stderr. fOpcoes supplies the four base options with the
 * valid A1 test certificate, and tests append options to that list or edit it by position. Success
 * tests parse each "path id" line and read the saved XML back with fLer. Failure tests write
 * altered copies of the example input into a temporary folder and expect exit code 1, a message on
 * stderr and no output folder.
 */
#include "support/QStringGTest.h"
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// corvex-reinf-cli gerar as a user runs it: the example input of the README, the
// printed lines, the saved documents, and the failures with their messages.

namespace {

// Codigo stays at -1 when the process does not finish in time, so a hung CLI fails every exit-code
// assertion instead of reading as success.
struct TSaidaCli
{
    int Codigo = -1;
    QStringList Linhas;
    QString Erro;
};

const QString Exemplo = QStringLiteral(CORVEX_TEST_DATA_DIR "/entradas/eventos-exemplo.json");

// Removing the variable first keeps a password set in the surrounding shell out of runs that pass
// --senha or expect a wrong one; the call blocks for up to 120 seconds.
TSaidaCli fGerar(const QStringList &argumentos, const QByteArray &senhaAmbiente = QByteArray())
{
    QProcess cli;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("CORVEX_REINF_SENHA"));
    if (!senhaAmbiente.isEmpty())
        ambiente.insert(QStringLiteral("CORVEX_REINF_SENHA"), QString::fromUtf8(senhaAmbiente));
    cli.setProcessEnvironment(ambiente);
    cli.start(QStringLiteral(CORVEX_REINF_CLI_EXE), QStringList{QStringLiteral("gerar")} + argumentos);
    TSaidaCli saida;
    // On timeout the default result goes back: code -1, no lines, empty stderr.
    if (!cli.waitForFinished(120000))
        return saida;
    saida.Codigo = cli.exitCode();
    // SkipEmptyParts drops the empty piece after the final newline, so the size of Linhas equals
    // the number of printed documents.
    saida.Linhas = QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    saida.Erro = QString::fromUtf8(cli.readAllStandardError());
    return saida;
}

// Callers find the password by the index of "--senha" plus one, so the value must directly follow
// its flag in this list.
QStringList fOpcoes(const QString &entrada, const QString &saida)
{
    const TCertificadosTeste &certs = fCertificadosTeste();
    return {QStringLiteral("--entrada"), entrada, QStringLiteral("--pfx"), certs.a1Valido.pfx,
            QStringLiteral("--senha"), certs.a1Valido.senha, QStringLiteral("--saida"), saida};
}

// An unreadable or missing file yields an empty array, so the contains checks fail rather than
// throw.
QByteArray fLer(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(GerarCli, WritesSignsAndPrintsEveryDocumentInTheContainersOrder)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString saida = pasta.filePath(QStringLiteral("docs"));
    // A fixed moment makes the identifiers predictable and lets two runs be compared byte for
    // byte.
    const QStringList momento{QStringLiteral("--momento"), QStringLiteral("2018-06-01T09:30:00")};
    const TSaidaCli s = fGerar(fOpcoes(Exemplo, saida) + momento);
    ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();

    // Twelve documents in the order the example input lists them; the indexes 6 (R-2010) and 10
    // (R-2099) are used below.
    const QStringList tipos{QStringLiteral("R-1000"), QStringLiteral("R-1000"), QStringLiteral("R-1000"),
                            QStringLiteral("R-1070"), QStringLiteral("R-1070"), QStringLiteral("R-1070"),
                            QStringLiteral("R-2010"), QStringLiteral("R-2020"), QStringLiteral("R-2060"),
                            QStringLiteral("R-2098"), QStringLiteral("R-2099"), QStringLiteral("R-9000")};
    ASSERT_EQ(s.Linhas.size(), tipos.size()) << s.Linhas.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < tipos.size(); ++i) {
        // The split assumes the temporary path holds no space; a space would give more than two
        // parts and stop the test at the next assertion.
        const QStringList partes = s.Linhas[i].split(QLatin1Char(' '));
        ASSERT_EQ(partes.size(), 2) << s.Linhas[i].toStdString();
        const QString &caminho = partes[0];
        const QString &id = partes[1];
        // The moment and the entry's sequence number make the identifier.
        EXPECT_EQ(id, QStringLiteral("ID111222333000000201806010930000%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        // The printed path must be absolute and lie inside the output folder, so a user can open
        // it from any working directory.
        EXPECT_TRUE(caminho.startsWith(QDir(saida).absolutePath() + QLatin1Char('/'))) << caminho.toStdString();
        // The saved file name carries the event type between hyphens.
        EXPECT_TRUE(caminho.contains(QLatin1Char('-') + tipos[i] + QLatin1Char('-'))) << caminho.toStdString();
        const QByteArray xml = fLer(caminho);
        EXPECT_TRUE(xml.contains(QByteArray("id=\"" + id.toLatin1() + "\""))) << caminho.toStdString();
        // With no --versao option the documents are written in layout 1.3.2.
        EXPECT_TRUE(xml.contains("/v1_03_02\"")) << caminho.toStdString();
        EXPECT_TRUE(xml.contains("<SignatureValue>")) << caminho.toStdString();
    }

    // Same input, same moment: the same documents, byte for byte (RSA PKCS#1 v1.5 signatures
    // are deterministic).
    const QString outra = pasta.filePath(QStringLiteral("outra"));
    // A second folder, so the second run cannot overwrite or reuse the first run's files.
    const TSaidaCli r = fGerar(fOpcoes(Exemplo, outra) + momento);
    ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
    ASSERT_EQ(r.Linhas.size(), s.Linhas.size());
    for (int i = 0; i < s.Linhas.size(); ++i) {
        // section(' ', 0, 0) keeps only the path part of a printed line.
        const QString a = s.Linhas[i].section(QLatin1Char(' '), 0, 0);
        const QString b = r.Linhas[i].section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(fLer(a), fLer(b)) << a.toStdString();
    }

    // A printed document passes the independent verifier.
    const QString r2010 = s.Linhas[6].section(QLatin1Char(' '), 0, 0);
    QProcess xmlsec;
    xmlsec.setProcessChannelMode(QProcess::MergedChannels);
    // xmlsec1 must be on the PATH; --id-attr tells it that the id attribute of evtServTom in this
    // namespace is an ID, so the signature's reference to it resolves, and trust is anchored at
    // the test CA only.
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), fCertificadosTeste().caCrt,
                  QStringLiteral("--id-attr:id"),
                  QStringLiteral("http://www.reinf.esocial.gov.br/schemas/evtTomadorServicos/v1_03_02:evtServTom"), r2010});
    ASSERT_TRUE(xmlsec.waitForFinished(60000));
    EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAll().toStdString();
}

TEST(GerarCli, VersionAndContributorOptionsReachTheDocuments)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Password from the environment, so it need not show in the process list.
    QStringList opcoes = fOpcoes(Exemplo, pasta.path());
    // The value is removed before the flag: removing "--senha" first would make indexOf return -1,
    // and removeAt(0) would then drop "--entrada".
    opcoes.removeAt(opcoes.indexOf(QStringLiteral("--senha")) + 1);
    opcoes.removeOne(QStringLiteral("--senha"));
    const TSaidaCli s = fGerar(opcoes + QStringList{QStringLiteral("--versao"), QStringLiteral("1_03_00"),
                                                    QStringLiteral("--contribuinte"), QStringLiteral("orgao")},
                               fCertificadosTeste().a1Valido.senha.toUtf8());
    ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();
    // Changing the version and the contributor kind still yields all twelve documents.
    ASSERT_EQ(s.Linhas.size(), 12);
    const QByteArray xml = fLer(s.Linhas[0].section(QLatin1Char(' '), 0, 0));
    EXPECT_TRUE(xml.contains("evtInfoContribuinte/v1_03_00\"")) << xml.toStdString();
    // A public body writes the whole 14-digit number, not the root of 8.
    EXPECT_TRUE(xml.contains("<nrInsc>11222333000181</nrInsc>")) << xml.toStdString();
    // The first 17 characters are "ID", the inscription type and the full 14-digit number, where
    // the first test's identifiers carry the root followed by zeros.
    EXPECT_EQ(s.Linhas[0].section(QLatin1Char(' '), 1, 1).left(17), QStringLiteral("ID111222333000181"));
}

// Layout 2.1.2 from the same input: every document in its namespace, the closing with the
// acquisitions in place of the payments, the identifiers as in any layout.
TEST(GerarCli, Layout212WritesEveryDocumentOfTheInput)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The input names the fields layout 2.1.2 added.
    QByteArray entrada = fLer(Exemplo);
    // The replacements need the example's exact spacing; if the text differs nothing is replaced,
    // and the R-1000 and R-2099 assertions below then fail.
    entrada.replace("\"evtPgtos\": \"tpNao\"", "\"evtPgtos\": \"tpNao\", \"evtAquis\": \"tpSim\"");
    entrada.replace("\"indSitPJ\": \"spNormal\",",
                    "\"indSitPJ\": \"spNormal\", \"indUniao\": \"iuNaoAplicavel\", \"dtTransfFinsLucr\": \"2018-03-01\",");
    const QString arquivo = pasta.filePath(QStringLiteral("eventos-2_01_02.json"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(entrada);
    }
    const QString saida = pasta.filePath(QStringLiteral("docs"));
    const TSaidaCli s = fGerar(fOpcoes(arquivo, saida)
                               + QStringList{QStringLiteral("--versao"), QStringLiteral("2_01_02"),
                                             QStringLiteral("--momento"), QStringLiteral("2018-06-01T09:30:00")});
    ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();
    ASSERT_EQ(s.Linhas.size(), 12);
    for (const QString &linha : s.Linhas) {
        const QByteArray xml = fLer(linha.section(QLatin1Char(' '), 0, 0));
        EXPECT_TRUE(xml.contains("/v2_01_02\"")) << xml.toStdString();
        EXPECT_FALSE(xml.contains("/v1_03_")) << xml.toStdString();
    }
    const QByteArray r1000 = fLer(s.Linhas[0].section(QLatin1Char(' '), 0, 0));
    // Enumeration names in the input are written as codes: spNormal and iuNaoAplicavel both become
    // 0 here.
    EXPECT_TRUE(r1000.contains("<indSitPJ>0</indSitPJ><indUniao>0</indUniao><dtTransfFinsLucr>2018-03-01</dtTransfFinsLucr>"))
        << r1000.toStdString();
    // Index 10 is the R-2099 closing in the fixed order of the first test.
    const QByteArray r2099 = fLer(s.Linhas[10].section(QLatin1Char(' '), 0, 0));
    EXPECT_TRUE(r2099.contains("<evtCPRB>S</evtCPRB><evtAquis>S</evtAquis></infoFech>")) << r2099.toStdString();
    EXPECT_FALSE(r2099.contains("<evtPgtos>")) << r2099.toStdString();
}

TEST(GerarCli, FailuresExitWithOneAndTheMessage)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const TCertificadosTeste &certs = fCertificadosTeste();

    QByteArray ruim = fLer(Exemplo);
    // The shortened receipt number makes the R-9000 exclusion fail schema validation, as the
    // messages naming evtExclusao and nrRecEvt show.
    ruim.replace("\"1234-56-7890-1234-5\"", "\"12\"");
    const QString invalido = pasta.filePath(QStringLiteral("invalido.json"));
    QByteArray desconhecido = fLer(Exemplo);
    // An unknown key in the input is refused, and the message must name it.
    desconhecido.replace("\"obs\":", "\"observacao\":");
    const QString comChave = pasta.filePath(QStringLiteral("chave.json"));
    for (const auto &[caminho, conteudo] : {std::pair{invalido, ruim}, std::pair{comChave, desconhecido}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    struct TCaso
    {
        const char *Nome;
        QStringList Argumentos;
        QString Mensagem;
    };
    const QString saida = pasta.filePath(QStringLiteral("s"));
    QStringList senhaErrada = fOpcoes(Exemplo, saida);
    // Only the password value changes; the flag stays, so the certificate itself fails to open.
    senhaErrada[senhaErrada.indexOf(QStringLiteral("--senha")) + 1] = QStringLiteral("errada");
    // Messages are matched as substrings of stderr; the schema input appears twice so both the
    // header line and the validator's own text are checked.
    const std::vector<TCaso> casos{
        {"senha errada", senhaErrada,
         QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        {"schema", fOpcoes(invalido, saida),
         QStringLiteral("Falha na validação dos dados do evento: evtExclusao-v1_03_02\r\n\r\n")},
        {"schema, texto do validador", fOpcoes(invalido, saida), QStringLiteral("nrRecEvt")},
        {"chave desconhecida", fOpcoes(comChave, saida), QStringLiteral("observacao")},
        {"sem entrada", {QStringLiteral("--pfx"), certs.a1Valido.pfx, QStringLiteral("--saida"), saida},
         QStringLiteral("Informe --entrada")},
        {"versão", fOpcoes(Exemplo, saida) + QStringList{QStringLiteral("--versao"), QStringLiteral("1_02_00")},
         QStringLiteral("Versão inválida")},
        {"momento", fOpcoes(Exemplo, saida) + QStringList{QStringLiteral("--momento"), QStringLiteral("ontem")},
         QStringLiteral("Momento inválido")},
        {"pfx ausente", {QStringLiteral("--entrada"), Exemplo, QStringLiteral("--pfx"), pasta.filePath(QStringLiteral("x.pfx")),
                         QStringLiteral("--senha"), QStringLiteral("s"), QStringLiteral("--saida"), saida},
         QStringLiteral("não encontrado")},
    };
    for (const TCaso &c : casos) {
        const TSaidaCli s = fGerar(c.Argumentos);
        EXPECT_EQ(s.Codigo, 1) << c.Nome;
        EXPECT_TRUE(s.Erro.contains(c.Mensagem)) << c.Nome << ": " << s.Erro.toStdString();
        // For every case the real certificate password must not echo in stderr.
        EXPECT_FALSE(s.Erro.contains(certs.a1Valido.senha)) << c.Nome;
    }
    // Nothing is written when a document fails: the documents are saved only after every
    // one of them was signed and checked.
    EXPECT_FALSE(QDir(saida).exists());
}

// Inputs that cannot make a set of distinct documents exit with 1 and say why, before
// anything is written.
TEST(GerarCli, InputsWithoutDistinctEventsAreRefused)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray exemplo = fLer(Exemplo);
    // Each call copies the example, so the cases never pile their replacements on one another.
    const auto trocar = [&](const char *de, const char *para) { return QByteArray(exemplo).replace(de, para); };
    struct TCaso
    {
        const char *Nome;
        QByteArray Entrada;
        QString Mensagem;
    };
    // The identifier keeps five digits of sequence, so 100001 and -1 do not fit; setting the
    // second entry to 1 repeats the first entry's identifier; 1e300 is beyond int; "eventos[1]" is
    // the zero-based second entry.
    const std::vector<TCaso> casos{
        {"lista vazia", "{\"eventos\": []}", QStringLiteral("Nenhum evento")},
        {"lista nula", "{\"eventos\": null}", QStringLiteral("Nenhum evento")},
        {"sequencial de seis dígitos", trocar("\"Sequencial\": 2,", "\"Sequencial\": 100001,"),
         QStringLiteral("eventos[1].Sequencial: 100001 não cabe")},
        {"sequencial negativo", trocar("\"Sequencial\": 2,", "\"Sequencial\": -1,"),
         QStringLiteral("eventos[1].Sequencial: -1 não cabe")},
        {"mesmo identificador", trocar("\"Sequencial\": 2,", "\"Sequencial\": 1,"),
         QStringLiteral("Identificador repetido em mais de um evento: ID1112223330000002018060110000000001 (2 eventos)")},
        {"enumeração fora do alcance de int", trocar("\"TpInsc\": \"tiCNPJ\"", "\"TpInsc\": 1e300"),
         QStringLiteral("ideContri.TpInsc: número inteiro esperado")},
    };
    for (const TCaso &c : casos) {
        const QString entrada = pasta.filePath(QStringLiteral("entrada.json"));
        QFile f(entrada);
        // Truncate matters because one path is reused: a shorter input must not keep the tail of a
        // longer one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Entrada);
        f.close();
        const QString saida = pasta.filePath(QStringLiteral("s"));
        const TSaidaCli s = fGerar(fOpcoes(entrada, saida)
                                   + QStringList{QStringLiteral("--momento"), QStringLiteral("2018-06-01T10:00:00")});
        EXPECT_EQ(s.Codigo, 1) << c.Nome;
        EXPECT_TRUE(s.Erro.contains(c.Mensagem)) << c.Nome << ": " << s.Erro.toStdString();
        // A refused input prints no document line and creates no output folder.
        EXPECT_TRUE(s.Linhas.isEmpty()) << c.Nome;
        EXPECT_FALSE(QDir(saida).exists()) << c.Nome;
    }
}
