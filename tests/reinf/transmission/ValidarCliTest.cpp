/*
 * Runs the reinf command-line program as a child process and checks its exit code and the JSON
 * report it prints on standard output. Before each test, the fixture runs gerar on the example
 * input with the valid A1 certificate and collects the document paths it prints. The validar tests
 * then check those documents, a hand-edited copy and unreadable inputs. The exit codes expected
 * here are 0 when every document passes, 1 when a rule fails and 2 when a document cannot be read.
 */
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// corvex-reinf-cli validar on the documents gerar writes and on hand-broken copies, and
// gerar refusing an input whose events break the layout's rules (--sem-regras skips).

namespace {

// Result of one run of the program; Codigo keeps -1 after a timeout or an abnormal exit, so no
// expected exit code of 0, 1 or 2 can match it.
struct TSaida
{
    int Codigo = -1;
    QByteArray Saida;
    QString Erro;
    // Takes the "arquivos" array from the top-level JSON object on standard output; output that is
    // not a JSON object gives an empty array, which the size assertions then report.
    QJsonArray Arquivos() const { return QJsonDocument::fromJson(Saida).object().value(QStringLiteral("arquivos")).toArray(); }
};

TSaida fCli(const QStringList &argumentos)
{
    QProcess cli;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Removing the variable keeps a value set in the environment running the tests out of the
    // child, so the password it sees is the one fGerar passes with --senha.
    ambiente.remove(QStringLiteral("CORVEX_REINF_SENHA"));
    cli.setProcessEnvironment(ambiente);
    cli.start(QStringLiteral(CORVEX_REINF_CLI_EXE), argumentos);
    TSaida s;
    // Waits at most 120000 ms; on timeout the default TSaida is returned and no output is read.
    if (!cli.waitForFinished(120000))
        return s;
    // A crash gives -1 instead of whatever exit code the process left behind.
    s.Codigo = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    s.Saida = cli.readAllStandardOutput();
    s.Erro = QString::fromUtf8(cli.readAllStandardError());
    return s;
}

const QString Exemplo = QStringLiteral(CORVEX_TEST_DATA_DIR "/entradas/eventos-exemplo.json");

// Arguments for gerar with the valid A1 certificate, a fixed --momento and the output folder;
// extra goes after them, for example --sem-regras.
QStringList fGerar(const QString &entrada, const QString &saida, const QStringList &extra = {})
{
    const TCertificadosTeste &certs = fCertificadosTeste();
    return QStringList{QStringLiteral("gerar"), QStringLiteral("--entrada"), entrada, QStringLiteral("--pfx"),
                       certs.a1Valido.pfx, QStringLiteral("--senha"), certs.a1Valido.senha, QStringLiteral("--saida"),
                       saida, QStringLiteral("--momento"), QStringLiteral("2018-06-01T09:30:00")}
           + extra;
}

// An unopenable file gives an empty array, so later contains checks fail instead of throwing.
QByteArray fLer(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here only leaves this helper; a caller that must stop wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void pGravar(const QString &caminho, const QByteArray &texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(texto), texto.size());
}

class ValidarCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        // SetUp runs before each test, so every test gets its own temporary folder and a fresh set
        // of generated documents.
        const TSaida g = fCli(fGerar(Exemplo, m_pasta.filePath(QStringLiteral("docs"))));
        ASSERT_EQ(g.Codigo, 0) << g.Erro.toStdString() << g.Saida.toStdString();
        // The first space-separated word of each non-empty output line is taken as a document
        // path.
        for (const QString &linha : QString::fromUtf8(g.Saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            m_documentos << linha.section(QLatin1Char(' '), 0, 0);
        ASSERT_FALSE(m_documentos.isEmpty());
    }
    // The first generated document of the event element.
    QString fDocumento(const char *elemento) const
    {
        // Matches "<" + elemento + " ", the opening tag followed by a space, as in "<evtCPRB "; if
        // no document matches, the empty string returned makes the caller's assertion fail.
        for (const QString &d : m_documentos)
            if (fLer(d).contains(QByteArray(QByteArray("<") + elemento + " ")))
                return d;
        return {};
    }

    // The temporary folder and everything generated in it are removed when the fixture is
    // destroyed.
    QTemporaryDir m_pasta;
    QStringList m_documentos;
};

} // namespace

TEST_F(ValidarCli, TheGeneratedDocumentsPassEveryRule)
{
    // All documents go in one call, and the report must hold exactly one entry per document.
    const TSaida s = fCli(QStringList{QStringLiteral("validar")} + m_documentos);
    ASSERT_EQ(s.Codigo, 0) << s.Saida.toStdString() << s.Erro.toStdString();
    const QJsonArray arquivos = s.Arquivos();
    ASSERT_EQ(arquivos.size(), m_documentos.size());
    QStringList eventos;
    for (const QJsonValue &a : arquivos) {
        EXPECT_TRUE(a.toObject().value(QStringLiteral("falhas")).toArray().isEmpty());
        eventos << a.toObject().value(QStringLiteral("evento")).toString();
    }
    EXPECT_TRUE(eventos.contains(QStringLiteral("R-2060")));
    EXPECT_TRUE(eventos.contains(QStringLiteral("R-2010")));
}

TEST_F(ValidarCli, AHandBrokenCopyFailsWithItsFieldAndRuleAndExitOne)
{
    const QString original = fDocumento("evtCPRB");
    ASSERT_FALSE(original.isEmpty());
    QByteArray texto = fLer(original);
    const qsizetype p = texto.indexOf("<vlrCPApurTotal>");
    ASSERT_GE(p, 0);
    // Inserting "9" right after the opening tag puts a digit in front of the value, so it stays a
    // number but changes; the report must show one failure at this field's path, with an empty
    // rule and a message naming {vlrCPRBapur}.
    texto.insert(p + qsizetype(qstrlen("<vlrCPApurTotal>")), "9");
    const QString quebrado = m_pasta.filePath(QStringLiteral("quebrado.xml"));
    pGravar(quebrado, texto);

    // The report keeps the order of the arguments: the untouched original passes, the edited copy
    // fails, and one failure is enough for exit code 1.
    const TSaida s = fCli({QStringLiteral("validar"), original, quebrado});
    ASSERT_EQ(s.Codigo, 1) << s.Saida.toStdString() << s.Erro.toStdString();
    const QJsonArray arquivos = s.Arquivos();
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_TRUE(arquivos[0].toObject().value(QStringLiteral("falhas")).toArray().isEmpty());
    const QJsonObject falho = arquivos[1].toObject();
    EXPECT_EQ(falho.value(QStringLiteral("arquivo")).toString(), quebrado);
    EXPECT_EQ(falho.value(QStringLiteral("evento")).toString(), QStringLiteral("R-2060"));
    const QJsonArray falhas = falho.value(QStringLiteral("falhas")).toArray();
    ASSERT_EQ(falhas.size(), 1) << s.Saida.toStdString();
    EXPECT_EQ(falhas[0].toObject().value(QStringLiteral("campo")).toString(),
              QStringLiteral("/Reinf/evtCPRB/infoCPRB/ideEstab/vlrCPApurTotal"));
    EXPECT_EQ(falhas[0].toObject().value(QStringLiteral("regra")).toString(), QString());
    EXPECT_TRUE(falhas[0].toObject().value(QStringLiteral("mensagem")).toString().contains(QStringLiteral("{vlrCPRBapur}")));
}

TEST_F(ValidarCli, UnreadableDocumentsExitTwoWithAClearMessage)
{
    const QString naoXml = m_pasta.filePath(QStringLiteral("nao.xml"));
    pGravar(naoXml, "isto não é XML");
    const QString ausente = m_pasta.filePath(QStringLiteral("ausente.xml"));
    // Three unreadable cases: a file that is not XML, a file that does not exist, and a generated
    // document checked under --versao 2.1.2; each must exit 2 with an "erro" text containing its
    // fragment.
    const struct
    {
        QStringList Argumentos;
        const char *Trecho;
    } casos[] = {
        {{QStringLiteral("validar"), naoXml}, "XML"},
        {{QStringLiteral("validar"), ausente}, "Não foi possível ler o arquivo"},
        {{QStringLiteral("validar"), QStringLiteral("--versao"), QStringLiteral("2.1.2"), m_documentos.first()},
         "não da versão 2_01_02"},
    };
    for (const auto &c : casos) {
        // Labels any failure in this iteration with its fragment, so it is clear which case broke.
        SCOPED_TRACE(c.Trecho);
        const TSaida s = fCli(c.Argumentos);
        EXPECT_EQ(s.Codigo, 2) << s.Saida.toStdString() << s.Erro.toStdString();
        const QJsonArray arquivos = s.Arquivos();
        ASSERT_EQ(arquivos.size(), 1) << s.Saida.toStdString();
        EXPECT_TRUE(arquivos[0].toObject().value(QStringLiteral("erro")).toString().contains(QString::fromUtf8(c.Trecho)))
            << s.Saida.toStdString();
    }
}

TEST(GerarCliRegras, AnInputThatBreaksARuleIsNotSignedUnlessAskedToSkipTheRules)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QByteArray entrada = fLer(Exemplo);
    // The first R-2010's gross total no longer matches its invoices.
    ASSERT_TRUE(entrada.contains("\"vlrTotalBruto\": 1500.00"));
    // Lowering the gross total from 1500.00 to 1400.00 leaves it out of step with its invoices, as
    // the comment above says.
    entrada.replace("\"vlrTotalBruto\": 1500.00", "\"vlrTotalBruto\": 1400.00");
    const QString arquivo = pasta.filePath(QStringLiteral("entrada.json"));
    ASSERT_NO_FATAL_FAILURE(pGravar(arquivo, entrada));

    const TSaida s = fCli(fGerar(arquivo, pasta.filePath(QStringLiteral("docs"))));
    ASSERT_EQ(s.Codigo, 1) << s.Saida.toStdString() << s.Erro.toStdString();
    const QJsonArray arquivos = s.Arquivos();
    ASSERT_FALSE(arquivos.isEmpty()) << s.Saida.toStdString();
    EXPECT_EQ(arquivos[0].toObject().value(QStringLiteral("evento")).toString(), QStringLiteral("R-2010"));
    // A refused input must leave no files in the output folder; if the folder was never created,
    // entryList returns an empty list, so this check holds as well.
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("docs"))).entryList(QDir::Files).isEmpty());

    // The same broken input with --sem-regras must exit 0.
    const TSaida sem = fCli(fGerar(arquivo, pasta.filePath(QStringLiteral("docs")), {QStringLiteral("--sem-regras")}));
    EXPECT_EQ(sem.Codigo, 0) << sem.Erro.toStdString();
}
