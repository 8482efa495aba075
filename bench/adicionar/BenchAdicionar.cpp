// The adding passes (row by row, each insert committed) over a demo database of
// 300 head offices and 300 000 invoices, against one set-based
// INSERT ... SELECT ... WHERE NOT EXISTS per event adding the same rows.
//   bench-adicionar [head offices] [invoices] [period yyyymm]  (300, 300000, 201806)
#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "data/data_module.h"
#include "data/login_state.h"
#include "erp/Ambiente.h"
#include "erp/demo/GeradorDemo.h"
#include "erp/demo/SegredosDemo.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Event numbers that name the tables TabRe<n>. fInsercoesEmConjunto must return its statements in
// this same order, because msPorConjunto and emConjunto are indexed alongside passos.
const QList<int> Eventos = {1000, 1070, 2010, 2020, 2060, 2099};

// Every message goes to stderr and is counted; main returns 1 when the count is above zero, and
// every question is answered false.
class TMensagensContadas final : public IMensagens
{
public:
    void pMostrar(TTipoMensagem, const QString &texto) override
    {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
        ++total;
    }
    bool fPerguntar(TTipoMensagem, const QString &) override { return false; }
    int total = 0;
};

// Each call runs in its own transaction: begin, prepare, bind by position, execute, commit. The
// affected-row count is copied out only after the commit succeeds.
[[nodiscard]] bool fExecutar(const QString &sql, const QVariantList &valores, int *linhas = nullptr)
{
    TDm &dm = TDm::instance();
    if (!dm.pIniciarTransacao())
        return false;
    QSqlQuery q(dm.IdbCorvex());
    if (!q.prepare(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bindValue(int(i), valores.at(i));
    if (!q.exec() || !dm.pCommit()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    if (linhas)
        *linhas = q.numRowsAffected();
    return true;
}

// The rows the passes stamped with this day.
[[nodiscard]] bool fApagarAdicionadas(const QDateTime &dtope)
{
    // Each event's delete goes through fExecutar, so each one commits separately; the first
    // failure stops the loop.
    for (const int e : Eventos)
        if (!fExecutar(QStringLiteral("DELETE FROM TabRe%1 WHERE Dtope_%1 = ?").arg(e), {dtope}))
            return false;
    return true;
}

// One statement per event adding every missing identity at once.
[[nodiscard]] QStringList fInsercoesEmConjunto(bool obrigadas)
{
    // With obrigadas, the filter on B sits in WHERE, so head offices without a TabGrEmp2 row drop
    // out even though B is a LEFT JOIN.
    const QString esocialMatriz = obrigadas ? QStringLiteral(" AND B.Esoci_Emp2 = 'S'") : QString();
    const QString esocialFilial = obrigadas ? QStringLiteral(" AND F.Esoci_Emp2 = 'S'") : QString();
    // Head offices are the TabGrEmpr rows with Estab_Empr = 0; R-1000, R-2060 and R-2099 add at
    // most one row per head office.
    const QString matrizes = QStringLiteral(" FROM TabGrEmpr H LEFT JOIN TabGrEmp2 B ON H.Codig_Empr = B.Codig_Emp2"
                                            " WHERE H.Estab_Empr = 0")
                             + esocialMatriz;
    // Parameters of every statement: today's month, period, day, environment, in this order
    // where used (see fValores).
    QStringList sql;
    // R-1000 takes today's month (:mes), not the period, as competence. :amb appears twice, and
    // fExecutarNomeado binds each occurrence on its own.
    sql << QStringLiteral("INSERT INTO TabRe1000 (Empre_1000, Compe_1000, Dtope_1000, Opera_1000, Ambie_1000,"
                          " Seque_1000) SELECT H.Codig_Empr, CAST(:mes AS VARCHAR(6)), CAST(:dia AS TIMESTAMP), 0,"
                          " CAST(:amb AS INTEGER), 0")
               + matrizes
               + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe1000 R WHERE R.Empre_1000 = H.Codig_Empr"
                                " AND R.Ambie_1000 = :amb)");
    // E matches the head office itself and every establishment whose Matri_Empr points to it.
    // DISTINCT leaves one row per head office and process number, even when several establishments
    // share the process.
    sql << QStringLiteral("INSERT INTO TabRe1070 (Empre_1070, Proce_1070, Compe_1070, Dtope_1070, Opera_1070,"
                          " Ambie_1070, Seque_1070) SELECT DISTINCT H.Codig_Empr, A.Numer_Proc, CAST(:mes AS"
                          " VARCHAR(6)), CAST(:dia AS TIMESTAMP), 0, CAST(:amb AS INTEGER), 0")
               + QStringLiteral(" FROM TabGrEmpr H LEFT JOIN TabGrEmp2 B ON H.Codig_Empr = B.Codig_Emp2"
                                " INNER JOIN TabGrEmpr E ON (E.Codig_Empr = H.Codig_Empr OR E.Matri_Empr = H.Codig_Empr)"
                                " LEFT JOIN TabGrEmp2 G ON G.Codig_Emp2 = E.Codig_Empr"
                                " INNER JOIN TabFpProc A ON A.Empre_Proc = E.Codig_Empr WHERE H.Estab_Empr = 0")
               + esocialMatriz
               + (obrigadas ? QStringLiteral(" AND (E.Codig_Empr = H.Codig_Empr OR G.Esoci_Emp2 = 'S')") : QString())
               + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe1070 R WHERE R.Proce_1070 = A.Numer_Proc"
                                " AND R.Empre_1070 = H.Codig_Empr AND R.Ambie_1070 = :amb)");
    // Parameters: %1 event, %2 table suffix, %3 partner column prefix, %4 table. For 2010, Is56
    // and Forne_, the partner column becomes A.Forne_Is56 and the table TabFiIs56. The head part
    // takes all four in one arg call, and the tail a second call with three.
    const auto servicos = [&](const QString &n, const QString &tabela, const QString &s, const QString &parceiro,
                              const QString &extra) -> QString {
        return QStringLiteral("INSERT INTO TabRe%1 (Empre_%1, Filia_%1, Codig_%1, Compe_%1, Dtope_%1, Opera_%1,"
                              " Ambie_%1, Seque_%1) SELECT DISTINCT H.Codig_Empr, A.Empre_%2, A.%3%2, A.Compe_%2,"
                              " CAST(:dia AS TIMESTAMP), 0, CAST(:amb AS INTEGER), 0"
                              " FROM TabGrEmpr H LEFT JOIN TabGrEmp2 B ON H.Codig_Empr = B.Codig_Emp2"
                              " INNER JOIN TabGrEmpr E ON (E.Codig_Empr = H.Codig_Empr OR E.Matri_Empr = H.Codig_Empr)"
                              " INNER JOIN %4 A ON A.Empre_%2 = E.Codig_Empr INNER JOIN TabGrEmp2 F ON"
                              " A.Empre_%2 = F.Codig_Emp2 WHERE H.Estab_Empr = 0")
                   .arg(n, s, parceiro, tabela)
               + esocialMatriz + esocialFilial + extra
               + QStringLiteral(" AND A.Inssr_%2 > 0 AND A.Compe_%2 = :per AND (A.Sitnf_%2 IS NULL OR A.Sitnf_%2"
                                " NOT IN ('3', '4', '5', '6')) AND NOT EXISTS (SELECT 1 FROM TabRe%1 R WHERE"
                                " R.Empre_%1 = H.Codig_Empr AND R.Filia_%1 = A.Empre_%2 AND R.Codig_%1 = A.%3%2"
                                " AND R.Compe_%1 = A.Compe_%2 AND R.Ambie_%1 = :amb)")
                     .arg(n, s, parceiro);
    };
    // R-2010 reads TabFiIs56 with the Forne_ partner column and no extra condition.
    sql << servicos(QStringLiteral("2010"), QStringLiteral("TabFiIs56"), QStringLiteral("Is56"),
                    QStringLiteral("Forne_"), QString());
    // R-2020 reads TabFiLiss with the Clien_ partner column and also requires Clien_Liss to be
    // set.
    sql << servicos(QStringLiteral("2020"), QStringLiteral("TabFiLiss"), QStringLiteral("Liss"),
                    QStringLiteral("Clien_"), QStringLiteral(" AND A.Clien_Liss IS NOT NULL"));
    // R-2060 adds a head office only when a TabFiGuia row of that head office with Tipod_Guia 10
    // and a positive Bscal_Guia exists for :per.
    sql << QStringLiteral("INSERT INTO TabRe2060 (Empre_2060, Compe_2060, Dtope_2060, Opera_2060, Ambie_2060,"
                          " Seque_2060) SELECT DISTINCT H.Codig_Empr, CAST(:per AS VARCHAR(6)), CAST(:dia AS"
                          " TIMESTAMP), 0, CAST(:amb AS INTEGER), 0")
               + matrizes
               + QStringLiteral(" AND EXISTS (SELECT 1 FROM TabFiGuia C WHERE C.Empre_Guia = H.Codig_Empr"
                                " AND C.Tipod_Guia = 10 AND C.Bscal_Guia > 0 AND C.Compe_Guia = :per)"
                                " AND NOT EXISTS (SELECT 1 FROM TabRe2060 R WHERE R.Empre_2060 = H.Codig_Empr"
                                " AND R.Ambie_2060 = :amb AND R.Compe_2060 = :per)");
    // R-2099 adds one closing row per head office and period, with Reabe_2099 set to 'N'.
    sql << QStringLiteral("INSERT INTO TabRe2099 (Empre_2099, Compe_2099, Reabe_2099, Dtope_2099, Opera_2099,"
                          " Ambie_2099, Seque_2099) SELECT H.Codig_Empr, CAST(:per AS VARCHAR(6)), 'N', CAST(:dia AS"
                          " TIMESTAMP), 0, CAST(:amb AS INTEGER), 0")
               + matrizes
               + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe2099 R WHERE R.Empre_2099 = H.Codig_Empr"
                                " AND R.Compe_2099 = :per AND R.Ambie_2099 = :amb)");
    return sql;
}

// Named values bound by position (the driver takes positional parameters).
[[nodiscard]] bool fExecutarNomeado(QString sql, const QMap<QString, QVariant> &nomes, int *linhas)
{
    // Replaces the earliest remaining name with ? until no name is left, collecting values in
    // textual order. R-1000 yields :mes, :dia, :amb, :amb, which gives four values. None of the
    // four names is a prefix of another, which keeps each match exact.
    QVariantList valores;
    for (;;) {
        qsizetype melhor = -1;
        QString nome;
        for (auto it = nomes.cbegin(); it != nomes.cend(); ++it) {
            const qsizetype i = sql.indexOf(it.key());
            if (i >= 0 && (melhor < 0 || i < melhor)) {
                melhor = i;
                nome = it.key();
            }
        }
        if (melhor < 0)
            break;
        sql.replace(melhor, nome.size(), QStringLiteral("?"));
        valores << nomes.value(nome);
    }
    return fExecutar(sql, valores, linhas);
}

// Takes its own copy, so sorting does not touch the caller's list. An empty list gives 0; {3,1,2}
// gives 2; {4,1,3,2} gives (2+3)/2 = 2.5.
[[nodiscard]] double fMediana(QList<double> valores)
{
    std::sort(valores.begin(), valores.end());
    const qsizetype n = valores.size();
    if (n == 0)
        return 0;
    return n % 2 ? valores.at(n / 2) : (valores.at(n / 2 - 1) + valores.at(n / 2)) / 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    TOpcoesDemo opcoes;
    // A non-numeric argument turns into 0 through toInt, and qMax raises it to 1.
    opcoes.Empresas = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 300;
    opcoes.Notas = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 300000;
    const QString periodo = args.size() > 3 ? args.at(3) : QStringLiteral("201806");
    opcoes.GravacaoSincrona = false;

    // CORVEX_BENCH_PASTA keeps the demo database in that folder (made once, then reused).
    QTemporaryDir temporaria;
    // Without CORVEX_BENCH_PASTA, everything lives in the temporary folder, which is removed when
    // temporaria goes out of scope at the end of main.
    const QString base = qEnvironmentVariableIsSet("CORVEX_BENCH_PASTA")
                             ? QString::fromLocal8Bit(qgetenv("CORVEX_BENCH_PASTA"))
                             : temporaria.path();
    // QTemporaryDir gives an empty path when it could not create the folder.
    if (base.isEmpty() || !QDir().mkpath(base))
        return 1;
    // Points the secrets file into base before TSegredosDemo::fGarantir runs.
    qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(base + QStringLiteral("/segredos.ini")));
    QString erro;
    if (!TSegredosDemo::fGarantir(nullptr, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QString dir = base + QStringLiteral("/banco/");
    // The database is generated only when its file is missing. A reused folder keeps the counts it
    // was built with, even if the arguments now differ from the ones printed below.
    if (!QFile::exists(TGeradorDemo::fArquivoBanco(dir))
        && !TGeradorDemo::fGerar(base + QStringLiteral("/banco"), opcoes, nullptr, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    TMensagensContadas mensagens;
    pDefinirMensagens(&mensagens);
    TDm &dm = TDm::instance();
    // Drops any existing connection before opening the LOCAL database in dir.
    dm.pDesconectar();
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), dir, QString())) {
        std::fprintf(stderr, "conexão: %s\n", qPrintable(dm.fUltimoErroConexao()));
        return 1;
    }
    TContextoLogin contexto;
    contexto.Estado().UsuarioLogado = QStringLiteral("BENCH");
    contexto.Estado().CompetenciaAtual = periodo;

    // A fixed day makes every row the passes add carry Dtope 2030-01-15 00:00, which
    // fApagarAdicionadas targets; :mes becomes "203001".
    const QDate hoje(2030, 1, 15);
    const QDateTime dia(hoje, QTime(0, 0));
    const QMap<QString, QVariant> nomes{{QStringLiteral(":mes"), hoje.toString(QStringLiteral("yyyyMM"))},
                                        {QStringLiteral(":per"), periodo},
                                        {QStringLiteral(":dia"), dia},
                                        {QStringLiteral(":amb"), fAmbienteUsuario().toInt()}};
    // The same eSocial filter setting chooses which set-based statements are built.
    const QStringList conjunto = fInsercoesEmConjunto(fSomenteObrigadas());

    // Warm-up: the set-based statements read every table once.
    for (const QString &sql : conjunto)
        if (!fExecutarNomeado(sql, nomes, nullptr))
            return 1;
    // The warm-up rows are deleted, so the first round starts from the same state as the later
    // ones.
    if (!fApagarAdicionadas(dia))
        return 1;

    // Rounds of both, each starting from the same staged rows; medians are compared.
    const int rodadas = 3;
    TProgressoNulo progresso;
    QList<int> passos;
    QList<int> emConjunto;
    QList<QList<double>> msPorPasso(Eventos.size());
    QList<QList<double>> msPorConjunto(Eventos.size());
    QList<double> msPassos;
    QList<double> msConjunto;
    QElapsedTimer relogio;
    for (int r = 0; r < rodadas; ++r) {
        passos.clear();
        emConjunto.clear();
        relogio.restart();
        {
            // The DAO lives inside this block, so its destruction falls within the total read at
            // the end of the block.
            TBaseAddDadosExportacaoDAO dao(hoje);
            for (qsizetype i = 0; i < Eventos.size(); ++i) {
                const qint64 inicio = relogio.nsecsElapsed();
                // pAddDadoTab returns the number of rows the pass added for that event.
                passos << dao.pAddDadoTab(progresso, Eventos.at(i));
                msPorPasso[i] << double(relogio.nsecsElapsed() - inicio) / 1e6;
            }
        }
        msPassos << double(relogio.nsecsElapsed()) / 1e6;
        // Clearing the stamped rows lets the set-based run add the same identities the passes just
        // added.
        if (!fApagarAdicionadas(dia))
            return 1;

        relogio.restart();
        for (qsizetype i = 0; i < conjunto.size(); ++i) {
            int n = 0;
            const qint64 inicio = relogio.nsecsElapsed();
            // n receives numRowsAffected for the statement at the same index as Eventos.
            if (!fExecutarNomeado(conjunto.at(i), nomes, &n))
                return 1;
            msPorConjunto[i] << double(relogio.nsecsElapsed() - inicio) / 1e6;
            emConjunto << n;
        }
        msConjunto << double(relogio.nsecsElapsed()) / 1e6;
        if (!fApagarAdicionadas(dia))
            return 1;
    }

    std::printf("adicionar: %d matrizes, %d notas, período %s, mediana de %d rodadas\n", opcoes.Empresas,
                opcoes.Notas, qPrintable(periodo), rodadas);
    int total = 0;
    for (qsizetype i = 0; i < Eventos.size(); ++i) {
        std::printf("  R-%d: passos %d linhas em %.1f ms, em conjunto %d linhas em %.1f ms%s\n", Eventos.at(i),
                    passos.at(i), fMediana(msPorPasso.at(i)), emConjunto.at(i), fMediana(msPorConjunto.at(i)),
                    passos.at(i) == emConjunto.at(i) ? "" : "  (DIFERENTE)");
        total += passos.at(i);
    }
    const double p = fMediana(msPassos);
    const double c = fMediana(msConjunto);
    std::printf("  passos (uma linha por vez, commit a cada linha): %.1f ms, %d linhas\n", p, total);
    std::printf("  INSERT ... SELECT ... WHERE NOT EXISTS: %.1f ms\n", c);
    // The ratio is passes time over set-based time, printed as 0 when the set-based median is 0.
    std::printf("  razão: %.2fx (meta <= 3x)\n", c > 0 ? p / c : 0.0);
    if (mensagens.total > 0)
        return 1;
    // passos and emConjunto are cleared every round, so this compares only the last round's
    // counts, event by event.
    return passos == emConjunto ? 0 : 1;
}
