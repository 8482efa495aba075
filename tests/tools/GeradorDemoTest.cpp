// The demo database: sizes as asked, valid documents, the records the system reads
// (cancelled invoices, guides, processes, staged history), users that can log in
// and access lists that allow and refuse.
#include "data/data_module.h"
#include "data/login_state.h"
#include "common/RotinasDocumento.h"
#include "common/SegredosSistema.h"
#include "erp/Embaralhar.h"
#include "erp/Parametros.h"
#include "erp/T1000DAO.h"
#include "erp/TCertificadoDigitalDAO.h"
#include "erp/Permissao.h"
#include "support/MensagensGravadas.h"
#include "erp/demo/GeradorDemo.h"
#include "erp/demo/SegredosDemo.h"
#include "erp/demo/UsuariosDemo.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// A secrets file of the test's own, with the demo values.
class SegredosTemporarios
{
public:
    // Saves the variable's current value before replacing it. qgetenv gives a null QByteArray when
    // the variable is unset, and the destructor relies on that to tell "unset" apart from "set to
    // an empty value".
    SegredosTemporarios()
        : m_anterior(qgetenv("CORVEX_REINF_SEGREDOS"))
    {
        // Points the secrets variable at a file inside this object's own temporary folder, so
        // whatever the code under test writes as secrets stays out of the user's real file. The
        // folder already exists here because m_pasta is declared, and so constructed, before
        // m_anterior.
        qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(m_pasta.filePath(QStringLiteral("segredos.ini"))));
    }
    // Restores the variable as it was, so a later test does not read a path into a folder that is
    // about to be deleted.
    ~SegredosTemporarios()
    {
        // A variable that was unset before must be unset again, not set to an empty value.
        if (m_anterior.isNull())
            qunsetenv("CORVEX_REINF_SEGREDOS");
        else
            qputenv("CORVEX_REINF_SEGREDOS", m_anterior);
    }

private:
    // Members are destroyed after the destructor body runs, so the variable is restored before
    // this folder and its secrets file are removed.
    QTemporaryDir m_pasta;
    QByteArray m_anterior;
};

// Small options for the demo generator. Each test passes its own counts; the other fields keep the
// values set here.
TOpcoesDemo fOpcoesPequenas(int empresas = 7, int notas = 600, int competencias = 3)
{
    TOpcoesDemo opcoes;
    opcoes.Empresas = empresas;
    opcoes.Notas = notas;
    opcoes.Competencias = competencias;
    // A fixed "today" keeps the dates that depend on it the same on every run.
    // GuiasProcessosEHistoricoDeEnvio expects the eSocial process events in 202412, the month of
    // this date.
    opcoes.Hoje = QDate(2024, 12, 10);
    opcoes.GravacaoSincrona = false;
    return opcoes;
}

// Each test starts from a temporary secrets file holding the demo values and from a disconnected
// data module. Every generation gets a folder of its own under m_raiz.
class GeradorDemo : public ::testing::Test
{
protected:
    // segredos is a member, so it already points at the temporary file when this runs; fGarantir
    // fills that file, not the real one.
    void SetUp() override { ASSERT_TRUE(TSegredosDemo::fGarantir()); }
    // Disconnecting here lets the next test, or the next generation, connect to a different
    // folder.
    void TearDown() override { TDm::instance().pDesconectar(); }

    // Generates into a fresh folder and connects the data module to it.
    void pGerar(const TOpcoesDemo &opcoes, const QString &subpasta = QStringLiteral("banco"))
    {
        // pasta keeps a trailing slash: later checks build file paths such as pasta +
        // "Certificados/" by plain concatenation.
        pasta = m_raiz.filePath(subpasta) + QLatin1Char('/');
        QString erro;
        // resumo is filled by the generator; TamanhosPedidos compares its per-table row counts
        // with the tables themselves.
        ASSERT_TRUE(TGeradorDemo::fGerar(pasta, opcoes, &resumo, &erro)) << erro.toStdString();
        ASSERT_TRUE(TDm::instance().fConectarBanco(QStringLiteral("LOCAL"), QString(), pasta, QString()));
    }

    // Runs one SQL statement with positional bind values and returns each row as a list of its
    // column values. Failures are reported with EXPECT, not ASSERT, because a function that
    // returns a value cannot use ASSERT. A failed query therefore records the error and returns
    // whatever rows it got, often none.
    static QList<QVariantList> fLinhas(const QString &sql, const QVariantList &valores = {})
    {
        TDm &dm = TDm::instance();
        // A transaction is opened through the data module before every query.
        EXPECT_TRUE(dm.pIniciarTransacao());
        QSqlQuery q(dm.IdbCorvex());
        // Each row is read once, in order, so a forward-only cursor is enough.
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
        for (const QVariant &v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
        QList<QVariantList> linhas;
        while (q.next()) {
            QVariantList linha;
            // The column count is taken from each row's record, so the same helper serves queries
            // of any width.
            for (int i = 0; i < q.record().count(); ++i)
                linha << q.value(i);
            linhas << linha;
        }
        return linhas;
    }

    // First column of the first row as a number, or -1 when there are no rows. COUNT(*) always
    // yields one row, so -1 only comes from queries that pick one row, such as "ROWS 2 TO 2". The
    // tests guard those with ASSERT_GT(..., 0).
    static qlonglong fNumero(const QString &sql, const QVariantList &valores = {})
    {
        const QList<QVariantList> linhas = fLinhas(sql, valores);
        return linhas.isEmpty() ? -1 : linhas.first().first().toLongLong();
    }

    // The first member, so the secrets variable is redirected before SetUp calls fGarantir.
    SegredosTemporarios segredos;
    // Holds every database generated in a test. fGerar refuses a folder that already has a
    // database, so each generation in one test uses a distinct subfolder.
    QTemporaryDir m_raiz;
    QString pasta;
    TResumoDemo resumo;
};

// Generates three sizes in turn, into subfolders b1, b2 and b3, and checks that the counts asked
// for are the counts stored.
TEST_F(GeradorDemo, TamanhosPedidos)
{
    struct Caso
    {
        int empresas, notas, competencias;
    };
    // The smallest case has a single company and a single period. The largest asks for an odd
    // number of invoices, 1501, so a count that is only approximately right would fail.
    const Caso casos[] = {{1, 50, 1}, {7, 600, 3}, {23, 1501, 4}};
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.empresas);
        pGerar(fOpcoesPequenas(caso.empresas, caso.notas, caso.competencias), QStringLiteral("b%1").arg(++n));
        // ESTAB_EMPR = 0 marks a head office. Empresas counts head offices only; any
        // establishments come on top of that.
        EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABGREMPR WHERE ESTAB_EMPR = 0")), caso.empresas);
        // Invoices are split between two tables, and only their sum must equal the number asked
        // for. RDB$DATABASE is Firebird's one-row system table, which lets two counts be added in
        // one SELECT.
        EXPECT_EQ(fNumero(QStringLiteral("SELECT (SELECT COUNT(*) FROM TABFIIS56) + (SELECT COUNT(*) FROM TABFILISS)"
                                         " FROM RDB$DATABASE")),
                  caso.notas);
        // Each requested period must appear as a distinct fiscal month.
        EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(DISTINCT COMPE_EMPR) FROM TABFIEMPR")), caso.competencias);
        // The first invoice period is 201805 whatever the options' "today" is.
        EXPECT_EQ(fNumero(QStringLiteral("SELECT MIN(COMPE_IS56) FROM TABFIIS56")), 201805);
        // Every company has its fiscal month in every period.
        EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIEMPR")),
                  fNumero(QStringLiteral("SELECT COUNT(*) FROM TABGREMPR")) * caso.competencias);
        // The generator's summary must agree with the company table's real row count.
        EXPECT_EQ(resumo.Linhas.value(QStringLiteral("TABGREMPR")),
                  fNumero(QStringLiteral("SELECT COUNT(*) FROM TABGREMPR")));
        // Disconnecting before the next case lets pGerar connect to the next folder.
        TDm::instance().pDesconectar();
    }
}

// Checks that every company's CNPJ or CPF passes its check-digit test and that CNPJs are not
// repeated. It also checks that establishments share their head office's root, and that suppliers
// are distinct and never one of the companies.
TEST_F(GeradorDemo, DocumentosValidosEEstabelecimentosDaMatriz)
{
    pGerar(fOpcoesPequenas(12, 400, 2));
    QSet<QString> cnpjs;
    int pessoas = 0;
    // Columns: 0 code, 1 CNPJ, 2 CPF, 3 establishment number, 4 head office code, 5 head office
    // CNPJ, 6 contact's CPF. The head office join is LEFT because head offices have no MATRI_EMPR.
    // The TABGREMP2 join is inner, so a company without that row would silently drop out of the
    // loop.
    for (const QVariantList &l : fLinhas(QStringLiteral(
             "SELECT E.CODIG_EMPR, E.NOCGC_EMPR, E.NOCPF_EMPR, E.ESTAB_EMPR, E.MATRI_EMPR, M.NOCGC_EMPR, C.CPFCT_EMP2"
             " FROM TABGREMPR E LEFT JOIN TABGREMPR M ON M.CODIG_EMPR = E.MATRI_EMPR"
             " JOIN TABGREMP2 C ON C.CODIG_EMP2 = E.CODIG_EMPR"))) {
        const QString cnpj = l.at(1).toString();
        SCOPED_TRACE(l.at(0).toInt());
        // An empty CNPJ marks the one company that is a person identified by a CPF.
        if (cnpj.isEmpty()) {
            ++pessoas;
            EXPECT_TRUE(fCPFValido(l.at(2).toString())) << l.at(2).toString().toStdString();
        } else {
            EXPECT_TRUE(fCNPJValido(cnpj)) << cnpj.toStdString();
            // The set holds establishments as well as head offices, so no two companies of any
            // kind share a CNPJ.
            EXPECT_FALSE(cnpjs.contains(cnpj));
            cnpjs.insert(cnpj);
        }
        EXPECT_TRUE(fCPFValido(l.at(6).toString()));
        // Establishments carry a positive ESTAB_EMPR and must point to a head office.
        if (l.at(3).toInt() > 0) {
            // An establishment: its head office's root and its own order number.
            ASSERT_FALSE(l.at(4).isNull());
            EXPECT_EQ(cnpj.left(8), l.at(5).toString().left(8));
            // The four digits after the root are the order number, one above ESTAB_EMPR:
            // ESTAB_EMPR 1 must give "0002" in characters 9 to 12.
            EXPECT_EQ(cnpj.mid(8, 4).toInt(), l.at(3).toInt() + 1);
        }
    }
    EXPECT_EQ(pessoas, 1);
    // At least one establishment must exist, or the checks above would not have run.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABGREMPR WHERE ESTAB_EMPR > 0")), 0);
    // Suppliers and clients are companies; the individuals paid are people with a CPF.
    QSet<QString> parceiros;
    // Eleven characters means a CPF, anything else is checked as a CNPJ. A partner must not be one
    // of the companies and must not appear twice.
    for (const QVariantList &l : fLinhas(QStringLiteral("SELECT NOCGC_FORN FROM TABGRFORN"))) {
        const QString documento = l.first().toString();
        EXPECT_TRUE(documento.size() == 11 ? fCPFValido(documento) : fCNPJValido(documento)) << documento.toStdString();
        EXPECT_FALSE(cnpjs.contains(documento));
        EXPECT_FALSE(parceiros.contains(documento)) << documento.toStdString();
        parceiros.insert(documento);
    }
}

// The payments and receipts with tax withheld: one of each kind for every head office
// in the first period, natures of Tabela 01 that suit the beneficiary, amounts that
// add up and no withholding above its base.
TEST_F(GeradorDemo, PagamentosComRetencaoDeCadaTipo)
{
    // Pagamentos asks for 500 payments and receipts on top of the fixed ones checked below.
    TOpcoesDemo opcoes = fOpcoesPequenas(7, 300, 3);
    opcoes.Pagamentos = 500;
    pGerar(opcoes);
    const qlonglong matrizes = fNumero(QStringLiteral("SELECT COUNT(*) FROM TABGREMPR WHERE ESTAB_EMPR = 0"));
    ASSERT_EQ(matrizes, 7);
    // Expects the 500 asked for plus six per head office; with the 7 head offices asserted above
    // that is 542 rows across both tables.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT (SELECT COUNT(*) FROM TABFIPGTO) + (SELECT COUNT(*) FROM TABFIRREC)"
                                     " FROM RDB$DATABASE")),
              500 + 6 * matrizes);
    // Payments span exactly the three requested periods.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(DISTINCT COMPE_PGTO) FROM TABFIPGTO")), 3);
    // Payments start in 202401, a different first period from the invoices (201805).
    EXPECT_EQ(fNumero(QStringLiteral("SELECT MIN(COMPE_PGTO) FROM TABFIPGTO")), 202401);

    // Kinds, each held by every head office in 202401 with a valid document.
    const QString valido = QStringLiteral(" AND (P.SITPG_PGTO IS NULL OR P.SITPG_PGTO NOT IN ('3', '4', '5', '6'))");
    // Counts distinct head offices with a payment in 202401 whose situation is not 3 to 6. The
    // supplier join is LEFT so that payments with no beneficiary at all, such as the 19009 kind,
    // are still counted. Each kind below is appended to this query as extra conditions.
    const QString matriz = QStringLiteral("SELECT COUNT(DISTINCT P.EMPRE_PGTO) FROM TABFIPGTO P"
                                          " JOIN TABGREMPR E ON E.CODIG_EMPR = P.EMPRE_PGTO AND E.ESTAB_EMPR = 0"
                                          " LEFT JOIN TABGRFORN F ON F.PLANO_FORN = P.PLANO_PGTO"
                                          " AND F.CODIG_FORN = P.BENEF_PGTO WHERE P.COMPE_PGTO = '202401'")
                           + valido;
    // Five kinds. A 150xx nature with IR and either CSLL or the aggregated value, paid to a CNPJ
    // outside a lawsuit. A 13002 or a 12001 paid to a CPF. A 19009 with neither plan nor
    // beneficiary but an observation. A payment under a lawsuit with a 20-character process number
    // and origin '1'.
    const char *const tipos[] = {
        " AND P.NATRE_PGTO LIKE '150%' AND P.INDJU_PGTO = 'N' AND CHAR_LENGTH(F.NOCGC_FORN) = 14 AND P.VLRIR_PGTO > 0"
        " AND (P.VLCSL_PGTO > 0 OR P.VLAGR_PGTO > 0)",
        " AND P.NATRE_PGTO = '13002' AND CHAR_LENGTH(F.NOCGC_FORN) = 11",
        " AND P.NATRE_PGTO = '12001' AND CHAR_LENGTH(F.NOCGC_FORN) = 11",
        " AND P.NATRE_PGTO = '19009' AND P.PLANO_PGTO IS NULL AND P.BENEF_PGTO IS NULL AND P.OBSER_PGTO <> ''",
        " AND P.INDJU_PGTO = 'S' AND CHAR_LENGTH(P.NPROJ_PGTO) = 20 AND P.ORIRC_PGTO = '1'",
    };
    // Each kind must be found under all 7 head offices, not merely somewhere in the database.
    for (const char *tipo : tipos)
        EXPECT_EQ(fNumero(matriz + QString::fromLatin1(tipo)), matrizes) << tipo;
    // Each head office also has, in 202401, a receipt from a company source with IR withheld and a
    // situation that is null or '0'.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(DISTINCT R.EMPRE_RREC) FROM TABFIRREC R"
                                     " JOIN TABGREMPR E ON E.CODIG_EMPR = R.EMPRE_RREC AND E.ESTAB_EMPR = 0"
                                     " JOIN TABGRFORN F ON F.PLANO_FORN = R.PLANO_RREC AND F.CODIG_FORN = R.FONTE_RREC"
                                     " WHERE R.COMPE_RREC = '202401' AND CHAR_LENGTH(F.NOCGC_FORN) = 14"
                                     " AND R.VLRIR_RREC > 0 AND (R.SITRC_RREC IS NULL OR R.SITRC_RREC = '0')")),
              matrizes);
    // Some payments do carry situations 3 to 6, so the filter used above excludes real rows.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIPGTO WHERE SITPG_PGTO IN ('3', '4', '5', '6')")), 0);

    // Only natures of Tabela 01, and the kind of beneficiary each asks for.
    QStringList naturezas;
    // UNION removes repeated natures across both tables; ORDER BY 1 sorts them.
    for (const QVariantList &l : fLinhas(QStringLiteral("SELECT NATRE_PGTO FROM TABFIPGTO UNION"
                                                        " SELECT NATRE_RREC FROM TABFIRREC ORDER BY 1")))
        naturezas << l.first().toString();
    // Every nature used must be one of these ten codes.
    for (const QString &n : naturezas)
        EXPECT_TRUE((QStringList{QStringLiteral("12001"), QStringLiteral("13002"), QStringLiteral("15004"),
                                 QStringLiteral("15008"), QStringLiteral("15010"), QStringLiteral("15014"),
                                 QStringLiteral("15015"), QStringLiteral("19009"), QStringLiteral("20001"),
                                 QStringLiteral("20006")})
                        .contains(n))
            << n.toStdString();
    // No payment may break its beneficiary rule: a missing beneficiary outside 19009, a
    // beneficiary missing from TABGRFORN, a 12001 or 13002 not paid to a CPF, or a 15xx not paid
    // to a CNPJ.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIPGTO P LEFT JOIN TABGRFORN F ON F.PLANO_FORN ="
                                     " P.PLANO_PGTO AND F.CODIG_FORN = P.BENEF_PGTO WHERE (P.BENEF_PGTO IS NULL AND"
                                     " P.NATRE_PGTO <> '19009') OR (P.BENEF_PGTO IS NOT NULL AND F.NOCGC_FORN IS NULL)"
                                     " OR (P.NATRE_PGTO IN ('12001', '13002') AND CHAR_LENGTH(F.NOCGC_FORN) <> 11)"
                                     " OR (P.NATRE_PGTO LIKE '15%' AND CHAR_LENGTH(F.NOCGC_FORN) <> 14)")),
              0);
    // Amounts: none negative, no withholding above its base, CSLL 1%, COFINS 3% and
    // PIS/Pasep 0.65% of the base or the three as one 4.65%, never both.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIPGTO WHERE VLBRU_PGTO <= 0 OR BASIR_PGTO < 0"
                                     " OR VLRIR_PGTO < 0 OR VLRIR_PGTO > BASIR_PGTO OR BASIR_PGTO > VLBRU_PGTO"
                                     " OR BASIR_PGTO IS NULL OR VLRIR_PGTO IS NULL")),
              0);
    // Where a CSRF base exists, exactly one of the aggregated value and the separate CSLL must be
    // positive; both positive, or both zero or null, counts as a failure.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIPGTO WHERE BASCS_PGTO IS NOT NULL AND"
                                     " ((VLAGR_PGTO > 0 AND VLCSL_PGTO > 0)"
                                     " OR (COALESCE(VLAGR_PGTO, 0) = 0 AND COALESCE(VLCSL_PGTO, 0) = 0))")),
              0);
    // Each separate contribution must be within half a cent of its rate: a base of 1000.00 needs
    // CSLL 10.00, COFINS 30.00 and PIS/Pasep 6.50.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIPGTO WHERE VLCSL_PGTO IS NOT NULL AND"
                                     " (ABS(VLCSL_PGTO - BASCS_PGTO * 0.01) > 0.005 OR ABS(VLCOF_PGTO - BASCS_PGTO * 0.03)"
                                     " > 0.005 OR ABS(VLPIS_PGTO - BASCS_PGTO * 0.0065) > 0.005)")),
              0);
    // At least one payment uses the aggregated form, so both forms are exercised.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIPGTO WHERE VLAGR_PGTO > 0")), 0);
    // Every receipt has a source and a positive IR that does not exceed its base.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIRREC WHERE FONTE_RREC IS NULL OR VLRIR_RREC > BASIR_RREC"
                                     " OR VLRIR_RREC <= 0")),
              0);
}

// Generates enough invoices that both tables hold every mix of situation and withholding.
TEST_F(GeradorDemo, NotasComRetencaoCanceladasEItensQueSomamONotaFiscal)
{
    pGerar(fOpcoesPequenas(7, 1200, 3));
    for (const QString &tabela : {QStringLiteral("TABFIIS56"), QStringLiteral("TABFILISS")}) {
        SCOPED_TRACE(tabela.toStdString());
        // The last four characters of the table name form its column suffix: "IS56" or "LISS",
        // which gives column names such as SITNF_IS56.
        const QString sufixo = tabela.right(4);
        const QString situacao = QStringLiteral("SITNF_") + sufixo;
        const QString retencao = QStringLiteral("INSSR_") + sufixo;
        EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN ('3', '4', '5', '6')").arg(tabela, situacao)), 0);
        EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(tabela, situacao)), 0);
        EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 0").arg(tabela, retencao)), 0);
        // Each table holds invoices both with and without withholding. The withheld ones in
        // TABFIIS56 are then checked against two rates: a 1000.00 invoice passes with 110.00 (11%)
        // or 35.00 (3.5%), each within half a cent.
        EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 > 0").arg(tabela, retencao)), 0);
    }
    // Withholding of 11% or 3.5% of the invoice, to the cent.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIIS56 WHERE INSSR_IS56 > 0"
                                     " AND ABS(INSSR_IS56 - VLNOT_IS56 * 0.11) > 0.005"
                                     " AND ABS(INSSR_IS56 - VLNOT_IS56 * 0.035) > 0.005")),
              0);
    // The items of each provided invoice add up to its value; blank series exist.
    EXPECT_EQ(fNumero(QStringLiteral(
                  "SELECT COUNT(*) FROM TABFILISS L WHERE L.VALOR_LISS <> (SELECT SUM(S.VLCON_SISS) FROM TABFISISS S"
                  " WHERE S.EMPRE_SISS = L.EMPRE_LISS AND S.COMPE_SISS = L.COMPE_LISS"
                  " AND S.MODEL_SISS = L.MODEL_LISS AND S.NUMER_SISS = L.NUMER_LISS)")),
              0);
    // Provided invoices with an empty series exist, so readers must cope with one.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFILISS WHERE SERIE_LISS = ''")), 0);
    // Every service code of an invoice has its Reinf type under the company's municipality.
    EXPECT_EQ(fNumero(QStringLiteral(
                  "SELECT COUNT(*) FROM TABFIIS56 A JOIN TABGREMPR B ON B.CODIG_EMPR = A.EMPRE_IS56"
                  " LEFT JOIN TABFISERV D ON D.MUNIC_SERV = B.MUNIC_EMPR AND D.CODIG_SERV = A.SERVI_IS56"
                  " WHERE D.REINF_SERV IS NULL")),
              0);
    // The supplier of every invoice taken is in the company's chart.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIIS56 A LEFT JOIN TABGRFORN C"
                                     " ON C.PLANO_FORN = A.PLANO_IS56 AND C.CODIG_FORN = A.FORNE_IS56"
                                     " WHERE C.NOCGC_FORN IS NULL")),
              0);
}

// Checks guides, processes with their suspensions, eSocial process events, and the sent history of
// the first period.
TEST_F(GeradorDemo, GuiasProcessosEHistoricoDeEnvio)
{
    pGerar(fOpcoesPequenas(10, 800, 3));
    // Payment guides of type 10 with a positive base under head offices that pay the
    // contribution on gross revenue, items after the total.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIGUIA G JOIN TABGREMPR E ON E.CODIG_EMPR = G.EMPRE_GUIA"
                                     " JOIN TABGREMP2 C ON C.CODIG_EMP2 = E.CODIG_EMPR WHERE G.TIPOD_GUIA = 10"
                                     " AND G.BSCAL_GUIA > 0 AND E.ESTAB_EMPR = 0 AND C.DARFP_EMP2 > 0")),
              0);
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIGUIA WHERE TIPOD_GUIA = 10 AND ITENS_GUIA = 99999999")), 0);
    // Guides of types other than 10 exist as well.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIGUIA WHERE TIPOD_GUIA <> 10")), 0);
    // Processes with suspensions; one number held by two companies of one head office.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFPSUSP")), 0);
    // The suspensions of a process are kept under its head office, where the system
    // reads them, and every process has one at least (an R-1070 needs it).
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFPSUSP S WHERE NOT EXISTS (SELECT 1 FROM TABFPPROC P"
                                     " JOIN TABGREMPR E ON E.CODIG_EMPR = P.EMPRE_PROC WHERE P.NUMER_PROC = S.NPROC_SUSP"
                                     " AND (E.CODIG_EMPR = S.EMPRE_SUSP OR E.MATRI_EMPR = S.EMPRE_SUSP))")),
              0);
    // The CASE selects the company itself when it is a head office and its MATRI_EMPR otherwise,
    // so every process must have a suspension kept under its head office.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFPPROC P JOIN TABGREMPR E ON E.CODIG_EMPR = P.EMPRE_PROC"
                                     " WHERE NOT EXISTS (SELECT 1 FROM TABFPSUSP S WHERE S.NPROC_SUSP = P.NUMER_PROC"
                                     " AND S.EMPRE_SUSP = CASE WHEN E.ESTAB_EMPR = 0 THEN E.CODIG_EMPR"
                                     " ELSE E.MATRI_EMPR END)")),
              0);
    // At least one process number appears in more than one row of TABFPPROC.
    EXPECT_GT(fNumero(QStringLiteral("SELECT COUNT(*) FROM (SELECT P.NUMER_PROC FROM TABFPPROC P"
                                     " GROUP BY P.NUMER_PROC HAVING COUNT(*) > 1)")),
              0);
    // The accepted eSocial process events carry their own identifier, in today's month.
    const QList<QVariantList> esocial = fLinhas(QStringLiteral("SELECT EVENT_1070, XMLEN_1070, COMPE_1070 FROM TABFP1070"));
    // Asserted first, so the loop below cannot pass by running zero times.
    ASSERT_FALSE(esocial.isEmpty());
    for (const QVariantList &l : esocial) {
        // The XML stored for each event must open evtTabProcesso with an Id equal to the
        // EVENT_1070 column.
        EXPECT_TRUE(l.at(1).toString().contains(QStringLiteral("<evtTabProcesso Id=\"%1\">").arg(l.at(0).toString())));
        // 202412 is the month of the fixed "today" set in fOpcoesPequenas.
        EXPECT_EQ(l.at(2).toString(), QStringLiteral("202412"));
    }
    // The first period was sent and finalized: one R-1000 and one R-2099 per head
    // office, one R-2010 per establishment and provider with withholding, one of them
    // excluded later. The second head office is a new client and the third one, whose
    // CNPJ is alphanumeric (it alone, head office and establishments), too: nothing of
    // their groups was sent.
    const qlonglong matrizes = fNumero(QStringLiteral("SELECT COUNT(*) FROM TABGREMPR WHERE ESTAB_EMPR = 0"));
    // "ROWS 2 TO 2" is Firebird's way of taking only the second row: the second head office by
    // code. The next query takes the third the same way. fNumero gives -1 if there is no such row,
    // which the asserts below reject.
    const qlonglong novo = fNumero(QStringLiteral("SELECT CODIG_EMPR FROM TABGREMPR WHERE ESTAB_EMPR = 0"
                                                  " ORDER BY CODIG_EMPR ROWS 2 TO 2"));
    const qlonglong alfanumerica = fNumero(QStringLiteral("SELECT CODIG_EMPR FROM TABGREMPR WHERE ESTAB_EMPR = 0"
                                                          " ORDER BY CODIG_EMPR ROWS 3 TO 3"));
    ASSERT_GT(novo, 0);
    ASSERT_GT(alfanumerica, 0);
    // Each company with a CNPJ is paired with its group's head office through COALESCE. Its CNPJ
    // must be alphanumeric exactly when that head office is the third one, and it must pass the
    // CNPJ check in either case.
    for (const QVariantList &l : fLinhas(QStringLiteral("SELECT COALESCE(MATRI_EMPR, CODIG_EMPR), NOCGC_EMPR FROM TABGREMPR"
                                                        " WHERE NOCGC_EMPR IS NOT NULL"))) {
        const QString cnpj = l.at(1).toString();
        EXPECT_EQ(fInscricaoAlfanumerica(cnpj), l.at(0).toLongLong() == alfanumerica) << cnpj.toStdString();
        EXPECT_TRUE(fCNPJValido(cnpj)) << cnpj.toStdString();
    }
    // Two groups have no history, so with 10 head offices 8 rows are expected in each of these
    // tables.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABRE1000 WHERE STATU_1000 = 4 AND AMBIE_1000 = 2")), matrizes - 2);
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABRE2099 WHERE STATU_2099 = 4 AND REABE_2099 = 'N'")), matrizes - 2);
    // Neither of the two groups may have any row in the four history tables.
    for (const qlonglong semHistorico : {novo, alfanumerica})
        for (const char *tabela : {"1000", "2010", "2020", "2099"})
            EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABRE%1 WHERE EMPRE_%1 = %2")
                                  .arg(QLatin1String(tabela)).arg(semHistorico)), 0)
                << tabela << " " << semHistorico;
    // Exactly one R-2010 row has OPERA_2010 = 2.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABRE2010 WHERE OPERA_2010 = 2")), 1);
    // One OPERA_2010 = 0 row for each distinct establishment and supplier pair that had a valid
    // invoice with withholding in 201805. Invoices of the two groups without history are left out
    // of the count.
    EXPECT_EQ(fNumero(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT DISTINCT A.EMPRE_IS56, A.FORNE_IS56 FROM TABFIIS56 A"
                  " JOIN TABGREMPR E ON E.CODIG_EMPR = A.EMPRE_IS56"
                  " WHERE A.COMPE_IS56 = '201805' AND A.INSSR_IS56 > 0 AND COALESCE(E.MATRI_EMPR, E.CODIG_EMPR) NOT IN (%1, %2)"
                  " AND (A.SITNF_IS56 IS NULL OR A.SITNF_IS56 NOT IN ('3', '4', '5', '6')))").arg(novo).arg(alfanumerica)),
              fNumero(QStringLiteral("SELECT COUNT(*) FROM TABRE2010 WHERE OPERA_2010 = 0")));
    // Its records go through the system's checks: taken invoices with a series, each
    // process its head office's own with a suspension.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFIIS56 A JOIN TABGREMPR E ON E.CODIG_EMPR = A.EMPRE_IS56"
                                     " WHERE COALESCE(E.MATRI_EMPR, E.CODIG_EMPR) = %1 AND COALESCE(TRIM(A.SERIE_IS56), '') = ''")
                          .arg(novo)),
              0);
    // The new client's establishments hold no processes: each of its processes sits under the head
    // office itself.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFPPROC P JOIN TABGREMPR E ON E.CODIG_EMPR = P.EMPRE_PROC"
                                     " WHERE E.MATRI_EMPR = %1 AND P.EMPRE_PROC <> %1").arg(novo)),
              0);
    // Each process of the new client has a suspension kept under that same head office.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABFPPROC P WHERE P.EMPRE_PROC = %1 AND NOT EXISTS"
                                     " (SELECT 1 FROM TABFPSUSP S WHERE S.EMPRE_SUSP = P.EMPRE_PROC"
                                     " AND S.NPROC_SUSP = P.NUMER_PROC)").arg(novo)),
              0);
    // The establishment of each R-2010 must be the reporting company itself or one of its
    // establishments.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABRE2010 R JOIN TABGREMPR E ON E.CODIG_EMPR = R.FILIA_2010"
                                     " WHERE E.CODIG_EMPR <> R.EMPRE_2010 AND E.MATRI_EMPR <> R.EMPRE_2010")),
              0);
    // Every R-2020 belongs to 201805 and carries status 4.
    EXPECT_EQ(fNumero(QStringLiteral("SELECT COUNT(*) FROM TABRE2020 WHERE COMPE_2020 <> '201805' OR STATU_2020 <> 4")), 0);
}

// Checks the two demo users' stored rows, then the access rules the system applies to each of
// them.
TEST_F(GeradorDemo, UsuariosEntramComSuasSenhasEListasDeAcesso)
{
    pGerar(fOpcoesPequenas(8, 300, 2));
    TDm &dm = TDm::instance();
    struct Caso
    {
        QString usuario, senha, acesso;
    };
    const Caso casos[] = {{TUsuariosDemo::fSupervisor(), TUsuariosDemo::fSenhaSupervisor(), QStringLiteral("S")},
                          {TUsuariosDemo::fUsuario(), TUsuariosDemo::fSenhaUsuario(), QStringLiteral("N")}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.usuario.toStdString());
        // Both demo passwords are six characters long.
        EXPECT_EQ(caso.senha.size(), 6);
        // The procedure loads the user's row, which is then read through IdsCorvex.
        ASSERT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {caso.usuario}));
        const QString guardada = dm.IdsCorvex().value(QStringLiteral("SENHA_USER")).toString();
        // The login compares the scrambled typed password with the stored one.
        EXPECT_EQ(fEmbaralhar(caso.senha), guardada);
        // The stored value must never be the typed password itself, and a wrong password must not
        // scramble to the stored value.
        EXPECT_NE(guardada, caso.senha);
        EXPECT_NE(fEmbaralhar(QStringLiteral("ERRADA")), guardada);
        // The supervisor is stored with "S" and the plain user with "N".
        EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("ACESS_USER")).toString(), caso.acesso);
        EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("LOGON_USER")).toString(), QStringLiteral("N"));
        EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("IMPRE_USER")).toString(), QStringLiteral("2"));
    }

    // The plain user: the first group's companies and their establishments.
    TContextoLogin contexto;
    TLoginState &login = contexto.Estado();
    login.UsuarioLogado = TUsuariosDemo::fUsuario();
    login.AcessoTotal = false;
    // The lowest company code above the highest one in TABREEUSU, so it lies outside the stored
    // access entries. The assert keeps the refusal check below from testing a missing company.
    const qlonglong fora = fNumero(QStringLiteral("SELECT MIN(CODIG_EMPR) FROM TABGREMPR"
                                                  " WHERE CODIG_EMPR > (SELECT MAX(EMPRE_EUSU) FROM TABREEUSU)"));
    ASSERT_GT(fora, 0);
    // Checks that the plain user, with AcessoTotal false, is allowed or refused only according to
    // the access list.
    EXPECT_TRUE(fTemPermissao(QStringLiteral("1"), QString()));
    EXPECT_TRUE(fTemPermissao(QStringLiteral("2"), QString())); // an establishment of company 1
    // A company outside the list is refused.
    EXPECT_FALSE(fTemPermissao(QString::number(fora), QString()));
    EXPECT_TRUE(fTemPermissao(QStringLiteral("1"), QStringLiteral("GRUPO")));
    EXPECT_FALSE(fTemPermissao(QStringLiteral("2"), QStringLiteral("GRUPO")));
    // Company 0 is refused to the plain user but, below, allowed to the supervisor.
    EXPECT_FALSE(fTemPermissao(QStringLiteral("0"), QString()));
    // The supervisor, with AcessoTotal true, passes even for the companies refused above.
    login.UsuarioLogado = TUsuariosDemo::fSupervisor();
    login.AcessoTotal = true;
    EXPECT_TRUE(fTemPermissao(QString::number(fora), QString()));
    EXPECT_TRUE(fTemPermissao(QStringLiteral("0"), QString()));
}

// Reads the generated data through the system's own DAOs and parameter reader, not through raw
// SQL.
TEST_F(GeradorDemo, OsLeitoresDoSistemaLeemOsDados)
{
    pGerar(fOpcoesPequenas(8, 300, 3));
    TContextoLogin contexto;
    TLoginState &login = contexto.Estado();
    // The DAOs read the current period and company filter from the login state, so both are set
    // before any read.
    login.CompetenciaAtual = QStringLiteral("201806");
    login.FiltroEmpresas = QStringLiteral(" <> 0 ");

    const auto empresa = T1000DAO().Obter(1);
    EXPECT_TRUE(fCNPJValido(empresa->NOCGC_EMPR));
    EXPECT_FALSE(empresa->RAZAO_EMPR.isEmpty());
    ASSERT_NE(empresa->TABGREMP2.get(), nullptr);
    // The tax classification of company 1 must be 99 or 1.
    EXPECT_TRUE(empresa->TABGREMP2->CLTRI_EMP2 == 99 || empresa->TABGREMP2->CLTRI_EMP2 == 1);
    EXPECT_FALSE(empresa->TABGREMP2->NOMCT_EMP2.isEmpty());
    EXPECT_TRUE(fCPFValido(empresa->TABGREMP2->CPFCT_EMP2));
    ASSERT_NE(empresa->TABFIEMPR.get(), nullptr);
    EXPECT_DOUBLE_EQ(empresa->TABFIEMPR->PCFAP_EMPR, 1.0);

    // The one company without a CNPJ; it must still load, with an empty CNPJ and a valid CPF.
    const int pessoa = int(fNumero(QStringLiteral("SELECT CODIG_EMPR FROM TABGREMPR WHERE NOCGC_EMPR IS NULL")));
    const auto produtor = T1000DAO().Obter(pessoa);
    EXPECT_TRUE(produtor->NOCGC_EMPR.isEmpty());
    EXPECT_TRUE(fCPFValido(produtor->NOCPF_EMPR));

    // Own A1 certificate, and the accounting office's proxy certificate of company 0.
    const rCertificadoDigital proprio = TCertificadoDigitalDAO().Obter(1);
    EXPECT_EQ(proprio.Modelo, TTipoCertificado::A1);
    // The company's own A1 certificate file is named after its CNPJ, inside the Certificados
    // folder of the database.
    EXPECT_EQ(proprio.ArquivoPFX, pasta + QStringLiteral("Certificados/") + empresa->NOCGC_EMPR.valor()
                                      + QStringLiteral(".pfx"));
    EXPECT_EQ(proprio.NumeroInscricao, empresa->NOCGC_EMPR.valor());
    // The first company marked with MODCT_EMP2 = 3 is the one whose certificate is read next.
    const int procurado = int(fNumero(QStringLiteral("SELECT MIN(CODIG_EMP2) FROM TABGREMP2 WHERE MODCT_EMP2 = 3")));
    ASSERT_GT(procurado, 0);
    const rCertificadoDigital procurador = TCertificadoDigitalDAO().Obter(procurado);
    // That certificate uses one shared file, and its registration number is a valid CNPJ different
    // from company 1's.
    EXPECT_EQ(procurador.ArquivoPFX, pasta + QStringLiteral("Certificados/procurador-a1.pfx"));
    EXPECT_TRUE(fCNPJValido(procurador.NumeroInscricao));
    EXPECT_NE(procurador.NumeroInscricao, empresa->NOCGC_EMPR.valor());

    // Parameters of company 0 serve every company.
    EXPECT_EQ(fObterParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("1")), QStringLiteral("2"));
    // Both parameters come back with the demo's values, not the defaults passed as the third
    // argument.
    EXPECT_EQ(fObterParametro(QStringLiteral("AMBI"), QStringLiteral("01"), QStringLiteral("0")), QStringLiteral("1"));
}

TEST_F(GeradorDemo, MesmaSementeMesmosDadosOutraSementeOutros)
{
    // Hashes the values of three ordered queries. Each value is followed by '|' so that adjacent
    // values cannot run together: "1","23" and "12","3" hash differently. It disconnects at the
    // end so the next call can connect to another folder.
    const auto resumir = [this](const TOpcoesDemo &opcoes, const QString &nome) {
        pGerar(opcoes, nome);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString &sql :
             {QStringLiteral("SELECT CODIG_EMPR, RAZAO_EMPR, NOCGC_EMPR, MATRI_EMPR FROM TABGREMPR ORDER BY 1"),
              QStringLiteral("SELECT EMPRE_IS56, COMPE_IS56, FORNE_IS56, NOTAF_IS56, VLNOT_IS56, SITNF_IS56 FROM TABFIIS56"
                             " ORDER BY 1, 2, 3, 4, 5"),
              QStringLiteral("SELECT EMPRE_PROC, NUMER_PROC FROM TABFPPROC ORDER BY 1, 2")})
            for (const QVariantList &l : fLinhas(sql))
                for (const QVariant &v : l)
                    hash.addData(QByteArray(v.toString().toUtf8() + '|'));
        TDm::instance().pDesconectar();
        return hash.result();
    };
    TOpcoesDemo opcoes = fOpcoesPequenas(6, 300, 2);
    // Each run uses its own subfolder, because generating into an existing database is refused.
    const QByteArray primeira = resumir(opcoes, QStringLiteral("a"));
    EXPECT_EQ(resumir(opcoes, QStringLiteral("b")), primeira);
    // Changing only the seed must change the hashed data.
    opcoes.Semente += 1;
    EXPECT_NE(resumir(opcoes, QStringLiteral("c")), primeira);
}

TEST_F(GeradorDemo, NaoSobrescreveENaoDeixaBancoPelaMetade)
{
    TMensagensGravadas mensagens;
    pGerar(fOpcoesPequenas(2, 20, 1));
    TDm::instance().pDesconectar();
    // The database file stays in place after the disconnect and is used as the reference for the
    // refused second run.
    const QString arquivo = TGeradorDemo::fArquivoBanco(pasta);
    const QDateTime antes = QFileInfo(arquivo).lastModified();
    const qint64 tamanho = QFileInfo(arquivo).size();
    QString erro;
    // The second run into the same folder must fail with "já existe" and leave the file's
    // modification time and size untouched.
    EXPECT_FALSE(TGeradorDemo::fGerar(pasta, fOpcoesPequenas(2, 20, 1), nullptr, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("já existe")));
    EXPECT_EQ(QFileInfo(arquivo).lastModified(), antes);
    EXPECT_EQ(QFileInfo(arquivo).size(), tamanho);

    // A folder that cannot be made: told, nothing created.
    QFile arquivoComum(m_raiz.filePath(QStringLiteral("arquivo")));
    // A plain file at "arquivo" means the folder "arquivo/banco" cannot be created.
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    arquivoComum.close();
    EXPECT_FALSE(TGeradorDemo::fGerar(m_raiz.filePath(QStringLiteral("arquivo/banco")), fOpcoesPequenas(2, 20, 1),
                                      nullptr, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("Não foi possível criar a pasta"))) << erro.toStdString();

    // Without the scrambling key the users cannot be written: the half-made database
    // is removed so the next run starts again.
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento, QString()));
    // Blanking the key affects only the test's temporary secrets file. A fresh folder makes sure
    // the failure comes from the missing key, not from an existing database, and that nothing is
    // left behind.
    const QString outra = m_raiz.filePath(QStringLiteral("sem-chave"));
    EXPECT_FALSE(TGeradorDemo::fGerar(outra, fOpcoesPequenas(2, 20, 1), nullptr, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("chave de embaralhamento"))) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(TGeradorDemo::fArquivoBanco(outra)));
}

// Uses its own temporary secrets file, since this test has no fixture.
TEST(SegredosDemo, CompletaOArquivoSemTrocarOQueExisteESoODonoLe)
{
    SegredosTemporarios segredos;
    // A value written beforehand must survive fGarantir unchanged.
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SenhaAlternativa, QStringLiteral("minhaSenha")));
    // The file is made readable by others on purpose; fGarantir must take that read permission
    // away again.
    QFile::setPermissions(SegredosSistema::fArquivo(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QStringList gravados;
    ASSERT_TRUE(TSegredosDemo::fGarantir(&gravados));
    EXPECT_FALSE(gravados.contains(QString::fromLatin1(SegredosSistema::SenhaAlternativa)));
    // Eight values are filled in, and the value already present is not among them.
    EXPECT_EQ(gravados.size(), 8);
    EXPECT_EQ(SegredosSistema::fValor(SegredosSistema::SenhaAlternativa), QStringLiteral("minhaSenha"));
    EXPECT_EQ(QFile::permissions(SegredosSistema::fArquivo()) & (QFile::ReadOther | QFile::ReadGroup), 0);
    const QString token = SegredosSistema::fValor(SegredosSistema::TokenLancamento);
    // The launch token is 32 characters long and must stay the same on the second run.
    EXPECT_EQ(token.size(), 32);
    EXPECT_TRUE(fCNPJValido(SegredosSistema::fValor(SegredosSistema::SoftwareHouseCnpj)));
    // A second run writes nothing.
    gravados.clear();
    // With every value already present, a second run writes nothing.
    ASSERT_TRUE(TSegredosDemo::fGarantir(&gravados));
    EXPECT_TRUE(gravados.isEmpty());
    EXPECT_EQ(SegredosSistema::fValor(SegredosSistema::TokenLancamento), token);
}

// Draws 200 random keys and scrambles the two demo passwords plus three edge passwords with each.
// No result may equal the password, gain or lose surrounding blanks, or contain a character that
// is not printable.
TEST(SegredosDemo, ChaveDeEmbaralhamentoNuncaDeixaSenhaEmClaroNemComBrancos)
{
    const QString senhas[] = {TUsuariosDemo::fSenhaSupervisor(), TUsuariosDemo::fSenhaUsuario(),
                              QStringLiteral("000000"), QStringLiteral("999999"), QStringLiteral("ZZZZZZ")};
    for (int i = 0; i < 200; ++i) {
        const QString chave = TSegredosDemo::fNovaChaveEmbaralhamento();
        // Each key is ten characters, all uppercase letters from A to Z.
        ASSERT_EQ(chave.size(), 10);
        for (const QChar c : chave)
            ASSERT_TRUE(c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        for (const QString &senha : senhas) {
            const QString guardada = fEmbaralhar(senha, chave);
            ASSERT_NE(guardada, senha) << chave.toStdString();
            // trimmed() leaves the text unchanged only when there are no blanks at either end.
            ASSERT_EQ(guardada.trimmed(), guardada) << chave.toStdString();
            for (const QChar c : guardada)
                ASSERT_TRUE(c.isPrint()) << chave.toStdString();
        }
    }
}

} // namespace
