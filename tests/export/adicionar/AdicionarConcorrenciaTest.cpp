/*
 * Checks that two processes running every adding pass at once against one Firebird server stage
 * each identity only once. The parent writes a large data set, drops its connection, starts a
 * server and launches this same binary twice. Each child receives the server, folder and
 * start-file path through an environment variable. The children wait for the start file, run the
 * passes in Eventos order and print their counts on one ADICIONADOS line. The parent reconnects
 * and compares each table's row count with the expected totals and with the sum of both reports,
 * then searches for any duplicated identity.
 */
#include "AdicionarBancoTeste.h"

#include "common/IProgresso.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

// The child asserts that this variable holds exactly three newline-separated values, which keeps
// the disabled test from running on its own.
const char *const VariavelFilho = "CORVEX_ADICIONAR_FILHO";
// Children print their counts in this order, and esperadas below is indexed the same way.
const QList<int> Eventos = {1000, 1070, 2010, 2020, 2060, 2099, 4010, 4020, 4040, 4080, 4099};

// 30 head offices obliged to the eSocial, each with two establishments; every company
// has invoices of 12 providers and 12 clients with withholding in May 2024, a process
// and a guide: 30 rows of 1000, 2060 and 2099, 90 of 1070, 1080 of 2010 and of 2020.
// Every company also pays 6 individuals and 6 companies, pays someone not identified
// and has tax withheld by 6 paying sources: 540 rows of 4010, 4020 and 4080, 90 of
// 4040 and 30 of 4099.
[[nodiscard]] bool fDadosGrandes()
{
    using T = TTesteAdicionar;
    // Every record falls in this one period, the current period set in each child.
    const QString p = QStringLiteral("202405");
    // Six individuals, 3001 to 3006, get 11-character documents and six companies, 4001 to 4006,
    // get 14-character ones.
    for (int b = 1; b <= 6; ++b)
        if (!T::fBeneficiario(3000 + b, QStringLiteral("1234567890%1").arg(b))
            || !T::fBeneficiario(4000 + b, QStringLiteral("1122233300018%1").arg(b)))
            return false;
    // m from 1 to 30 gives head offices 10, 20, …, 300, each with establishments matriz+1 and
    // matriz+2. Only the head office gets a guide, so 30 rows of 2060.
    for (int m = 1; m <= 30; ++m) {
        const int matriz = m * 10;
        if (!T::fMatriz(matriz) || !T::fFilial(matriz + 1, matriz) || !T::fFilial(matriz + 2, matriz)
            || !T::fGuia(matriz, p, 10, 1000))
            return false;
        for (int empresa = matriz; empresa <= matriz + 2; ++empresa) {
            if (!T::fProcesso(empresa, QStringLiteral("P%1").arg(empresa)))
                return false;
            // Twelve providers, 1001 to 1012, and twelve clients, 2001 to 2012, per company: 30 ×
            // 3 × 12 = 1080 rows each of 2010 and 2020.
            for (int parceiro = 1; parceiro <= 12; ++parceiro)
                if (!T::fTomado(empresa, p, 1000 + parceiro, 10) || !T::fPrestado(empresa, p, 2000 + parceiro, 10))
                    return false;
            // One payment naming no beneficiary per company gives the 90 rows of 4040.
            if (!T::fPagamento(empresa, p, 0))
                return false;
            // Six payments to individuals, six to companies and six receipts per company: 90 × 6 =
            // 540 rows each of 4010, 4020 and 4080.
            for (int b = 1; b <= 6; ++b)
                if (!T::fPagamento(empresa, p, 3000 + b) || !T::fPagamento(empresa, p, 4000 + b)
                    || !T::fRecebimento(empresa, p, 4000 + b))
                    return false;
        }
    }
    return true;
}

// The columns grouped on to find duplicates. The default branch covers 2060, 2099 and 4099; for
// 4040 it gives "Empre_4040, Filia_4040, Compe_4040, Ambie_4040".
[[nodiscard]] QString fIdentidadeSql(int evento)
{
    const QString n = QString::number(evento);
    switch (evento) {
    case 1000:
        return QStringLiteral("Empre_%1, Ambie_%1").arg(n);
    case 1070:
        return QStringLiteral("Empre_%1, Proce_%1, Ambie_%1").arg(n);
    case 2010:
    case 2020:
    case 4010:
    case 4020:
    case 4080:
        return QStringLiteral("Empre_%1, Filia_%1, Codig_%1, Compe_%1, Ambie_%1").arg(n);
    case 4040:
        return QStringLiteral("Empre_%1, Filia_%1, Compe_%1, Ambie_%1").arg(n);
    default:
        return QStringLiteral("Empre_%1, Compe_%1, Ambie_%1").arg(n);
    }
}

using AdicionarConcorrencia = TTesteAdicionar;

// Two processes add the same period at once through one Firebird server: every
// identity is staged once, and what each says it added sums to what is there.
TEST_F(AdicionarConcorrencia, DoisProcessosNoMesmoServidorNuncaRepetemUmaIdentidade)
{
    ASSERT_TRUE(fDadosGrandes());
    TBancoTeste &banco = TBancoTeste::instancia();
    // The test's own connection stays closed while the children work and is reopened only after
    // they finish.
    TDm::instance().pDesconectar();

    TServidorFirebirdTeste servidor(TBancoTeste::fSenhaAdministradorTeste());
    ASSERT_TRUE(servidor.fIniciar()) << servidor.fErro().toStdString();
    const QString partida = banco.fPasta() + QStringLiteral("partida");
    // A start file left over from an earlier run would release the children at once.
    QFile::remove(partida);

    QList<QProcess *> filhos;
    for (int i = 0; i < 2; ++i) {
        auto *filho = new QProcess;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(VariavelFilho),
                        QStringList{servidor.fServidor(), banco.fPasta(), partida}.join(QLatin1Char('\n')));
        filho->setProcessEnvironment(ambiente);
        // On Linux, /proc/self/exe resolves to this test binary. The filter selects only the
        // disabled child test, which also needs the flag to run.
        filho->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                     {QStringLiteral("--gtest_filter=AdicionarConcorrenciaFilho.DISABLED_Adicionar"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(filho->waitForStarted()) << filho->errorString().toStdString();
        filhos << filho;
    }
    // Both start adding at the same moment, once each is connected.
    QThread::msleep(1500);
    QFile arquivo(partida);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();

    QList<QList<int>> adicionadas;
    for (QProcess *filho : filhos) {
        // Each child gets up to 300000 ms, five minutes, to finish.
        EXPECT_TRUE(filho->waitForFinished(300000));
        const QString saida = QString::fromUtf8(filho->readAllStandardOutput());
        EXPECT_EQ(filho->exitCode(), 0) << saida.toStdString()
                                        << QString::fromUtf8(filho->readAllStandardError()).toStdString();
        QList<int> contagem;
        // "ADICIONADOS " is 12 characters, so "ADICIONADOS 15 45" yields the counts 15 and 45.
        for (const QString &linha : saida.split(QLatin1Char('\n')))
            if (linha.startsWith(QLatin1String("ADICIONADOS ")))
                for (const QString &n : linha.mid(12).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    contagem << n.toInt();
        EXPECT_EQ(contagem.size(), Eventos.size()) << saida.toStdString();
        adicionadas << contagem;
        delete filho;
    }
    servidor.pParar();
    ASSERT_TRUE(banco.fConectar());
    ASSERT_EQ(adicionadas.size(), 2);

    const QList<qlonglong> esperadas = {30, 90, 1080, 1080, 30, 30, 540, 540, 90, 540, 30};
    for (qsizetype i = 0; i < Eventos.size(); ++i) {
        const int evento = Eventos.at(i);
        SCOPED_TRACE(evento);
        EXPECT_EQ(banco.fContar(QStringLiteral("TabRe%1").arg(evento)), esperadas.at(i));
        // The sum is checked only when both children reported a full list, so at(i) stays in
        // range.
        if (adicionadas.at(0).size() == Eventos.size() && adicionadas.at(1).size() == Eventos.size()) {
            EXPECT_EQ(adicionadas.at(0).at(i) + adicionadas.at(1).at(i), esperadas.at(i));
        }
        ASSERT_TRUE(TDm::instance().pIniciarTransacao());
        QSqlQuery repetidas(TDm::instance().IdbCorvex());
        // %1 appears twice, in the select list and the GROUP BY. Any row returned is an identity
        // staged more than once.
        ASSERT_TRUE(repetidas.exec(QStringLiteral("SELECT %1, COUNT(*) FROM TabRe%2 GROUP BY %1 HAVING COUNT(*) > 1")
                                       .arg(fIdentidadeSql(evento))
                                       .arg(evento)));
        EXPECT_FALSE(repetidas.next()) << "identidade repetida em TabRe" << evento;
    }
}

// The child: connects to the server, waits for the start and runs every pass.
TEST(AdicionarConcorrenciaFilho, DISABLED_Adicionar)
{
    // Outside a child the variable is empty, splitting gives one element, and the assert stops the
    // test with its message.
    const QStringList argumentos = QString::fromLocal8Bit(qgetenv(VariavelFilho)).split(QLatin1Char('\n'));
    ASSERT_EQ(argumentos.size(), 3) << "só roda como processo filho";
    TMensagensGravadas mensagens;
    TContextoLogin contexto;
    contexto.Estado().UsuarioLogado = QStringLiteral("ANA");
    contexto.Estado().CompetenciaAtual = QStringLiteral("202405");
    TDm &dm = TDm::instance();
    ASSERT_TRUE(dm.fConectarBanco(QStringLiteral("REMOTO"), argumentos.at(0), argumentos.at(1),
                                  TBancoTeste::fSenhaAdministradorTeste()))
        << dm.fUltimoErroConexao().toStdString();
    // Polls every 5 ms for at most 3000 tries, about 15 s, then goes on even if the start file
    // never appeared.
    for (int i = 0; i < 3000 && !QFileInfo::exists(argumentos.at(2)); ++i)
        QThread::msleep(5);
    TProgressoNulo progresso;
    // Uses the same day as the parent's data, so both children stamp identical identities and only
    // the database can keep them apart.
    TBaseAddDadosExportacaoDAO dao(TTesteAdicionar::fHoje());
    QStringList contagem;
    for (const int evento : Eventos)
        contagem << QString::number(dao.pAddDadoTab(progresso, evento));
    std::printf("ADICIONADOS %s\n", qPrintable(contagem.join(QLatin1Char(' '))));
    // Standard output is a pipe to the parent, so the line is flushed before the process exits.
    std::fflush(stdout);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    dm.pDesconectar();
}

} // namespace
