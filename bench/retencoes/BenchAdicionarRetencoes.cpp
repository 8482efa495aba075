// The adding passes of the withholding on payments and receipts (4010, 4020, 4040,
// 4080) and of their closing (4099), row by row with each insert committed, over a
// demo database of 300 head offices and 300 000 payments and receipts, against one
// set-based INSERT ... SELECT ... WHERE NOT EXISTS per event adding the same rows.
//   bench-adicionar-retencoes [head offices] [payments] [period yyyymm]  (300, 300000, 202401)
#include "bench/comum/BancoBench.h"

#include "common/IProgresso.h"
#include "data/login_state.h"
#include "erp/Ambiente.h"
#include "erp/demo/GeradorDemo.h"
#include "erp/demo/SegredosDemo.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace BancoBench;

// The five events that both the row-by-row passes and the set-based statements run, in this order.
// The per-event timing lists and the printed rows are indexed by position in this list, and
// fApagarAdicionadas clears the rows of each.
const QList<int> Eventos = {4010, 4020, 4040, 4080, 4099};

// One set-based statement with its values, which are bound in list order to the ? marks of sql.
struct TInsercaoConjunto
{
    QString sql;
    QVariantList valores;
};

// Runs one statement in its own transaction and commits it, so the set-based timings include one
// commit per event. On success it writes the affected row count into linhas when linhas is given,
// and main compares that count with the rows the passes added. If starting the transaction,
// preparing, executing or committing fails, it prints the statement with the query's last error
// and returns false.
[[nodiscard]] bool fExecutarContando(const TInsercaoConjunto &insercao, int *linhas)
{
    TDm &dm = TDm::instance();
    QSqlQuery q(dm.IdbCorvex());
    if (!dm.pIniciarTransacao() || !q.prepare(insercao.sql)) {
        erros() << insercao.sql << ": " << q.lastError().text() << Qt::endl;
        return false;
    }
    // Binding is positional, so the order of valores must follow the order of the ? marks in sql.
    for (const QVariant &v : insercao.valores)
        q.addBindValue(v);
    if (!q.exec() || !dm.pCommit()) {
        erros() << insercao.sql << ": " << q.lastError().text() << Qt::endl;
        return false;
    }
    // linhas may be null, as in the warm-up, which needs no count.
    if (linhas)
        *linhas = q.numRowsAffected();
    return true;
}

// The rows the passes stamped with this day.
[[nodiscard]] bool fApagarAdicionadas(const QDateTime &dtope)
{
    // For each event it deletes the rows whose Dtope equals dtope and commits, stopping at the
    // first failure. main passes the same day that both kinds of insert stamp, so every timed run
    // starts from the same staged rows.
    for (const int e : Eventos)
        if (!fExecutar(QStringLiteral("DELETE FROM TabRe%1 WHERE Dtope_%1 = ?").arg(e), {dtope}) || !TDm::instance().pCommit())
            return false;
    return true;
}

// One statement per event adding every missing identity at once, with the same
// choice of documents as the passes.
[[nodiscard]] QList<TInsercaoConjunto> fInsercoesEmConjunto(bool obrigadas, const QString &periodo,
                                                             const QDateTime &dia, int ambiente)
{
    // When fSomenteObrigadas holds, both the head office (B) and the branch of the document (F)
    // must have Esoci_Emp2 = 'S'. Otherwise neither filter is added.
    const QString esocialMatriz = obrigadas ? QStringLiteral(" AND B.Esoci_Emp2 = 'S'") : QString();
    const QString esocialFilial = obrigadas ? QStringLiteral(" AND F.Esoci_Emp2 = 'S'") : QString();
    // H is the head office, which the later Estab_Empr = 0 requires. E is each company whose code
    // is H's or whose Matri_Empr is H, so the documents of every branch are credited to its head
    // office.
    const QString grupos = QStringLiteral(" FROM TabGrEmpr H LEFT JOIN TabGrEmp2 B ON H.Codig_Empr = B.Codig_Emp2"
                                          " INNER JOIN TabGrEmpr E ON (E.Codig_Empr = H.Codig_Empr"
                                          " OR E.Matri_Empr = H.Codig_Empr)");
    // Keeps a document whose situation column is null or holds none of the listed codes.
    const auto valido = [](const QString &coluna) {
        return QStringLiteral(" AND (%1 IS NULL OR %1 NOT IN ('3', '4', '5', '6'))").arg(coluna);
    };
    // Builds the statement for an event that is keyed by partner. n is the event, tabela and s are
    // the source table and its column suffix, coluna and situacao are the prefixes of the partner
    // and situation columns, and juncao and condicao add a join and a filter. For 4010 (s =
    // "Pgto", coluna = "Benef_") the selected identity is A.Benef_Pgto, A.Empre_Pgto and
    // A.Compe_Pgto under the head office.
    const auto parceiro = [&](int n, const QString &tabela, const QString &s, const QString &coluna,
                              const QString &situacao, const QString &juncao, const QString &condicao) {
        const QString e = QString::number(n);
        // The four values fill the four ? marks in order: the stamp day, the environment for
        // Ambie, the period compared with the source's Compe column, and the environment in the
        // NOT EXISTS check. DISTINCT folds many documents with one identity into a single row, and
        // NOT EXISTS skips identities already present for this environment.
        return TInsercaoConjunto{
            QStringLiteral("INSERT INTO TabRe%1 (Empre_%1, Filia_%1, Codig_%1, Compe_%1, Dtope_%1, Opera_%1, Ambie_%1,"
                           " Seque_%1) SELECT DISTINCT H.Codig_Empr, A.Empre_%2, A.%3%2, A.Compe_%2,"
                           " CAST(? AS TIMESTAMP), 0, CAST(? AS INTEGER), 0")
                    .arg(e, s, coluna)
                + grupos
                + QStringLiteral(" INNER JOIN %1 A ON A.Empre_%2 = E.Codig_Empr INNER JOIN TabGrEmp2 F"
                                 " ON A.Empre_%2 = F.Codig_Emp2")
                      .arg(tabela, s)
                + juncao + QStringLiteral(" WHERE H.Estab_Empr = 0") + esocialMatriz
                + QStringLiteral(" AND A.Compe_%1 = ?").arg(s) + valido(QStringLiteral("A.%1%2").arg(situacao, s))
                + QStringLiteral(" AND A.%1%2 IS NOT NULL").arg(coluna, s) + condicao + esocialFilial
                + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe%1 R WHERE R.Empre_%1 = H.Codig_Empr"
                                 " AND R.Filia_%1 = A.Empre_%2 AND R.Codig_%1 = A.%3%2 AND R.Compe_%1 = A.Compe_%2"
                                 " AND R.Ambie_%1 = ?)")
                      .arg(e, s, coluna),
            {dia, ambiente, periodo, ambiente}};
    };
    // Finds the supplier by plan and code. The INNER join for 4010 needs a supplier row, while the
    // LEFT join for 4020 also keeps payments that have none.
    const QString forn = QStringLiteral(" %1 JOIN TabGrForn G ON G.Plano_Forn = A.Plano_Pgto AND G.Codig_Forn = A.Benef_Pgto");
    QList<TInsercaoConjunto> lista;
    // 4010 takes payments whose supplier's trimmed Nocgc_Forn is 11 characters long.
    lista << parceiro(4010, QStringLiteral("TabFiPgto"), QStringLiteral("Pgto"), QStringLiteral("Benef_"),
                      QStringLiteral("Sitpg_"), forn.arg(QStringLiteral("INNER")),
                      QStringLiteral(" AND CHAR_LENGTH(TRIM(G.Nocgc_Forn)) = 11"));
    // 4020 takes the complement of 4010's test: no supplier row, a null Nocgc_Forn, or a length
    // other than 11.
    lista << parceiro(4020, QStringLiteral("TabFiPgto"), QStringLiteral("Pgto"), QStringLiteral("Benef_"),
                      QStringLiteral("Sitpg_"), forn.arg(QStringLiteral("LEFT")),
                      QStringLiteral(" AND (G.Nocgc_Forn IS NULL OR CHAR_LENGTH(TRIM(G.Nocgc_Forn)) <> 11)"));
    // 4040 has no partner column. It adds one row per head office, branch and period for valid
    // payments whose Benef_Pgto is null, with the same four values as the partner events.
    lista << TInsercaoConjunto{
        QStringLiteral("INSERT INTO TabRe4040 (Empre_4040, Filia_4040, Compe_4040, Dtope_4040, Opera_4040, Ambie_4040,"
                       " Seque_4040) SELECT DISTINCT H.Codig_Empr, A.Empre_Pgto, A.Compe_Pgto, CAST(? AS TIMESTAMP), 0,"
                       " CAST(? AS INTEGER), 0")
            + grupos
            + QStringLiteral(" INNER JOIN TabFiPgto A ON A.Empre_Pgto = E.Codig_Empr INNER JOIN TabGrEmp2 F"
                             " ON A.Empre_Pgto = F.Codig_Emp2 WHERE H.Estab_Empr = 0")
            + esocialMatriz + QStringLiteral(" AND A.Compe_Pgto = ?") + valido(QStringLiteral("A.Sitpg_Pgto"))
            + QStringLiteral(" AND A.Benef_Pgto IS NULL") + esocialFilial
            + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe4040 R WHERE R.Empre_4040 = H.Codig_Empr"
                             " AND R.Filia_4040 = A.Empre_Pgto AND R.Compe_4040 = A.Compe_Pgto AND R.Ambie_4040 = ?)"),
        {dia, ambiente, periodo, ambiente}};
    // 4080 reads receipts keyed by Fonte_Rrec, with no extra join or filter.
    lista << parceiro(4080, QStringLiteral("TabFiRrec"), QStringLiteral("Rrec"), QStringLiteral("Fonte_"),
                      QStringLiteral("Sitrc_"), QString(), QString());
    // 4099, the closing, adds one row per head office for the period, with Reabe 'N', when any of
    // its companies has a valid payment, or a valid receipt with a source, in the period. The
    // seven values follow the ? marks: the period for Compe, the day, the environment, the period
    // for the payment check, the receipt check and the NOT EXISTS check, and then the environment.
    lista << TInsercaoConjunto{
        QStringLiteral("INSERT INTO TabRe4099 (Empre_4099, Compe_4099, Reabe_4099, Dtope_4099, Opera_4099, Ambie_4099,"
                       " Seque_4099) SELECT DISTINCT H.Codig_Empr, CAST(? AS VARCHAR(6)), 'N', CAST(? AS TIMESTAMP),"
                       " 0, CAST(? AS INTEGER), 0")
            + grupos + QStringLiteral(" INNER JOIN TabGrEmp2 F ON E.Codig_Empr = F.Codig_Emp2 WHERE H.Estab_Empr = 0")
            + esocialMatriz + esocialFilial
            + QStringLiteral(" AND (EXISTS (SELECT 1 FROM TabFiPgto A WHERE A.Empre_Pgto = E.Codig_Empr"
                             " AND A.Compe_Pgto = ?")
            + valido(QStringLiteral("A.Sitpg_Pgto"))
            + QStringLiteral(") OR EXISTS (SELECT 1 FROM TabFiRrec A WHERE A.Empre_Rrec = E.Codig_Empr"
                             " AND A.Compe_Rrec = ? AND A.Fonte_Rrec IS NOT NULL")
            + valido(QStringLiteral("A.Sitrc_Rrec"))
            + QStringLiteral(")) AND NOT EXISTS (SELECT 1 FROM TabRe4099 R WHERE R.Empre_4099 = H.Codig_Empr"
                             " AND R.Compe_4099 = ? AND R.Ambie_4099 = ?)"),
        {periodo, dia, ambiente, periodo, periodo, periodo, ambiente}};
    // The statements come back in the order of Eventos, and main pairs counts and times by that
    // index.
    return lista;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    TOpcoesDemo opcoes;
    // Arguments that are missing become the defaults, and a value below 1 becomes 1. A non-numeric
    // argument reads as 0, so it also becomes 1.
    opcoes.Empresas = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 300;
    opcoes.Pagamentos = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 300000;
    // The period is taken as typed, with no check of its format.
    const QString periodo = args.size() > 3 ? args.at(3) : QStringLiteral("202401");
    // The invoices are not read here: few of them keep the database's making short.
    opcoes.Notas = 1000;
    // This only affects how the demo database is made when it has to be generated.
    opcoes.GravacaoSincrona = false;

    // CORVEX_BENCH_PASTA keeps the demo database in that folder (made once, then reused).
    QTemporaryDir temporaria;
    // With CORVEX_BENCH_PASTA set, the database stays in that folder after the run. Otherwise it
    // lives in temporaria, which is removed when main returns. An empty path, or a folder that
    // cannot be made, ends the run with 1.
    const QString base = qEnvironmentVariableIsSet("CORVEX_BENCH_PASTA")
                             ? QString::fromLocal8Bit(qgetenv("CORVEX_BENCH_PASTA"))
                             : temporaria.path();
    if (base.isEmpty() || !QDir().mkpath(base))
        return 1;
    // Points the secrets file into the base folder before fGarantir, so the run's secrets stay
    // next to its database.
    qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(base + QStringLiteral("/segredos.ini")));
    QString erro;
    if (!TSegredosDemo::fGarantir(nullptr, &erro)) {
        erros() << erro << Qt::endl;
        return 1;
    }
    const QString dir = base + QStringLiteral("/banco-retencoes/");
    // The demo database is generated only when its file is missing from dir. A reused folder keeps
    // the data of its first run, so later head-office and payment arguments do not change it,
    // although the printed header still shows them.
    if (!QFile::exists(TGeradorDemo::fArquivoBanco(dir))
        && !TGeradorDemo::fGerar(base + QStringLiteral("/banco-retencoes"), opcoes, nullptr, &erro)) {
        erros() << erro << Qt::endl;
        return 1;
    }
    // Messages are counted, and any failure reported through them makes the run end with 1.
    TMensagensContadas mensagens;
    pDefinirMensagens(&mensagens);
    TDm &dm = TDm::instance();
    // Drops any earlier connection before connecting to the local database in dir.
    dm.pDesconectar();
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), dir, QString())) {
        erros() << "conexão: " << dm.fUltimoErroConexao() << Qt::endl;
        return 1;
    }
    TContextoLogin contexto;
    // The login context carries the bench's user and the period under test.
    contexto.Estado().UsuarioLogado = QStringLiteral("BENCH");
    contexto.Estado().CompetenciaAtual = periodo;

    // A fixed day that the passes receive as hoje and the set-based statements as dia, its
    // midnight. fApagarAdicionadas removes the rows stamped with that day.
    const QDate hoje(2030, 1, 15);
    const QDateTime dia(hoje, QTime(0, 0));
    // Built once from the obligation setting and the user's environment, then reused in every
    // round.
    const QList<TInsercaoConjunto> conjunto =
        fInsercoesEmConjunto(fSomenteObrigadas(), periodo, dia, fAmbienteUsuario().toInt());

    // Warm-up: the set-based statements read every table once.
    for (const TInsercaoConjunto &insercao : conjunto)
        if (!fExecutarContando(insercao, nullptr))
            return 1;
    // Removes the warm-up's rows, so the first timed round starts like the others.
    if (!fApagarAdicionadas(dia))
        return 1;

    // Rounds of both, each starting from the same staged rows; medians are compared.
    const int rodadas = 3;
    // A progress sink that the passes can report to.
    TProgressoNulo progresso;
    QList<int> passos;
    QList<int> emConjunto;
    // One list of per-round times for each event, indexed like Eventos.
    QList<QList<double>> msPorPasso(Eventos.size());
    QList<QList<double>> msPorConjunto(Eventos.size());
    QList<double> msPassos;
    QList<double> msConjunto;
    QElapsedTimer relogio;
    // Each round runs the passes and then the set-based statements, and clears the added rows
    // after each, so both start from the same state. passos and emConjunto keep only the last
    // round's counts.
    for (int r = 0; r < rodadas; ++r) {
        passos.clear();
        emConjunto.clear();
        relogio.restart();
        {
            // The DAO lives inside this block, so its destruction falls inside the total time of
            // the passes.
            TBaseAddDadosExportacaoDAO dao(hoje);
            for (qsizetype i = 0; i < Eventos.size(); ++i) {
                const qint64 inicio = relogio.nsecsElapsed();
                // pAddDadoTab returns the number of rows added for one event. Each event's time is
                // read off the running clock.
                passos << dao.pAddDadoTab(progresso, Eventos.at(i));
                msPorPasso[i] << double(relogio.nsecsElapsed() - inicio) / 1e6;
            }
        }
        msPassos << double(relogio.nsecsElapsed()) / 1e6;
        if (!fApagarAdicionadas(dia))
            return 1;

        relogio.restart();
        for (qsizetype i = 0; i < conjunto.size(); ++i) {
            int n = 0;
            const qint64 inicio = relogio.nsecsElapsed();
            // Each statement's time includes its own transaction and commit. n receives its
            // affected row count.
            if (!fExecutarContando(conjunto.at(i), &n))
                return 1;
            msPorConjunto[i] << double(relogio.nsecsElapsed() - inicio) / 1e6;
            emConjunto << n;
        }
        msConjunto << double(relogio.nsecsElapsed()) / 1e6;
        if (!fApagarAdicionadas(dia))
            return 1;
    }

    std::printf("adicionar retenções: %d matrizes, %d pagamentos e recebimentos, período %s, mediana de %d rodadas\n",
                opcoes.Empresas, opcoes.Pagamentos, qPrintable(periodo), rodadas);
    int total = 0;
    // Prints each event's median times and flags an event whose count from the passes differs from
    // the set-based count of the last round.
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
    // The ratio of pass time to set-based time, printed as 0 when the set-based median is zero.
    std::printf("  razão: %.2fx (meta <= 3x)\n", c > 0 ? p / c : 0.0);
    // Exits with 1 when a message reported a failure or the passes added no rows. Otherwise it
    // exits with 0 only if every event's two counts agree.
    if (mensagens.falhas > 0 || total == 0)
        return 1;
    return passos == emConjunto ? 0 : 1;
}
