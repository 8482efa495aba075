// The master data set of the export grid loaded from the staging tables of a real
// Firebird database: its columns, the rows offered for sending, the filters.
#include "../LinhasStagingTeste.h"

#include "common/QStringGTest.h"
#include "erp/ErpBancoTeste.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/comum/UtilitariosExportacao.h"

#include <gtest/gtest.h>

using namespace LinhasStagingTeste;

namespace {

// Code of the company every test stages its rows for; the EMPRESA column shows it zero-padded to
// four digits, so 12 reads "0012 - Empresa Teste".
constexpr int Empresa = 12;

// Fixture that registers company 12 and its complementary row on the database TTesteErp prepares,
// and offers helpers that stage R-2010 rows with a chosen transmission state and read their codes
// back.
class CargaMaster : public TTesteErp
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        // An ASSERT in the base SetUp only leaves that function, so this check stops the inserts
        // below from running on a database the base could not prepare.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Empresa Teste"), QStringLiteral("45997418000153")));
        // The complementary row of company 12, flagged 'S' in Esoci_Emp2, goes in before any
        // staged row is loaded.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (?, 'S')"), {Empresa}));
    }
    // A 2010 row of the company with a counterpart code and transmission values.
    static void pLinha2010(int codig, const QVariant &dtrec, const QVariant &statu, const QVariant &recib = QVariant(),
                           int opera = 0, int seque = 0)
    {
        // Stages the base row under the given code, operation and sequence, then sets its
        // reception date, status and receipt on the row matched by that same triple; the tests
        // pass a null QVariant to stage a row with no status or receipt.
        rExportacao l = fLinhaBase();
        l.Codig = codig;
        l.Opera = opera;
        l.Seque = seque;
        // The helper is void because ASSERT_* returns from the function it sits in, so a failure
        // here ends only this helper and not the calling test.
        ASSERT_TRUE(fInserir(2010, l));
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe2010 SET Dtrec_2010 = ?, Statu_2010 = ?, Recib_2010 = ?"
                                             " WHERE Codig_2010 = ? AND Opera_2010 = ? AND Seque_2010 = ?"),
                              {dtrec, statu, recib, codig, opera, seque}));
    }
    // Returns the codes in the data set's own order, so comparing against a list such as {1} also
    // checks the order whenever more than one row comes back.
    static QList<int> fCodigos(const TConjuntoDados &dados)
    {
        QList<int> codigos;
        for (qsizetype i = 0; i < dados.fQuantidade(); ++i)
            codigos << dados.fValor(i, QStringLiteral("CODIG_2010")).toInt();
        return codigos;
    }
};

// One case of the ENVIO column: the staged row's receipt, status and operation, and whether the
// row must be offered for sending.
struct TCasoEnvio
{
    // The instantiation's name generator uses this as the test name suffix, so each case needs a
    // unique identifier made of letters, digits or underscores.
    const char *nome;
    QVariant recib;
    QVariant statu;
    int opera;
    // True expects ENVIO to hold true; false expects it to be null, not false.
    bool envio;
};

class EnvioDaLinha : public CargaMaster, public ::testing::WithParamInterface<TCasoEnvio>
{
};

} // namespace

// Across the eight cases ENVIO is true only when the operation is 0, the receipt is null or blank
// ("  " counts as none) and the status is null, 0 or 1. A receipt "1-2-3", status 2 or 4, or
// operation 1 or 2 leaves it null.
TEST_P(EnvioDaLinha, SoLinhasSemReciboAntesDeAguardandoEInclusao)
{
    const TCasoEnvio &c = GetParam();
    pLinha2010(1, QVariant(), c.statu, c.recib, c.opera);
    TBaseExportacaoController controller;
    // The first argument is the environment: the filter test gets the row staged with Ambie 1 only
    // when it passes 1, and the other rows only when it passes 2.
    const TConjuntoDados &dados = controller.fObterDados(2, 2010, Empresa);
    ASSERT_EQ(dados.fQuantidade(), 1);
    const QVariant envio = dados.fValor(0, QStringLiteral("ENVIO"));
    if (c.envio) {
        EXPECT_EQ(envio, QVariant(true));
    } else {
        EXPECT_TRUE(envio.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EnvioDaLinha,
    ::testing::Values(TCasoEnvio{"nova", QVariant(), QVariant(), 0, true},
                      TCasoEnvio{"erro", QVariant(), QVariant(1), 0, true},
                      TCasoEnvio{"reciboEmBranco", QVariant(QStringLiteral("  ")), QVariant(0), 0, true},
                      TCasoEnvio{"comRecibo", QVariant(QStringLiteral("1-2-3")), QVariant(0), 0, false},
                      TCasoEnvio{"aguardando", QVariant(), QVariant(2), 0, false},
                      TCasoEnvio{"finalizado", QVariant(), QVariant(4), 0, false},
                      TCasoEnvio{"alteracao", QVariant(), QVariant(), 1, false},
                      TCasoEnvio{"exclusao", QVariant(), QVariant(0), 2, false}),
    [](const ::testing::TestParamInfo<TCasoEnvio> &i) { return std::string(i.param.nome); });

// The query's own columns come first, with EMPRE_1070 leading for 1070. Four columns are then
// added at the end in a fixed order: RAZAO_EMPR, EMPRESA, ENVIO and the event's indexing column.
TEST_F(CargaMaster, ColunasDaConsultaDepoisEmpresaEnvioEAsDoEvento)
{
    rExportacao l = fLinhaBase();
    l.Compe = QStringLiteral("202405");
    ASSERT_TRUE(fInserir(1070, l));
    TBaseExportacaoController controller;
    const TConjuntoDados &dados = controller.fObterDados(2, 1070, Empresa);
    ASSERT_EQ(dados.fQuantidade(), 1);
    const QList<TColunaDados> &colunas = dados.Colunas();
    ASSERT_GE(colunas.size(), 4);
    EXPECT_EQ(colunas.first().Nome, QStringLiteral("EMPRE_1070"));
    EXPECT_EQ(colunas.at(colunas.size() - 4).Nome, QStringLiteral("RAZAO_EMPR"));
    EXPECT_EQ(colunas.at(colunas.size() - 3).Nome, QStringLiteral("EMPRESA"));
    EXPECT_EQ(colunas.at(colunas.size() - 2).Nome, QStringLiteral("ENVIO"));
    EXPECT_EQ(colunas.last().Nome, QStringLiteral("PROCESSO"));
    // The lower-case "empresa" finds the EMPRESA column, so fValor matches column names regardless
    // of case.
    EXPECT_EQ(dados.fValor(0, QStringLiteral("empresa")).toString(), QStringLiteral("0012 - Empresa Teste"));
    EXPECT_EQ(dados.fValor(0, QStringLiteral("PROCE_1070")).toString(), l.Proce);
    // The indexing column depends on the event: PROCESSO for 1070, SERVICO for 2020 and EMPRESA
    // for 2099.
    EXPECT_EQ(TBaseExportacaoController::getNomeCampoIndexFieldName(1070), QStringLiteral("PROCESSO"));
    EXPECT_EQ(TBaseExportacaoController::getNomeCampoIndexFieldName(2020), QStringLiteral("SERVICO"));
    EXPECT_EQ(TBaseExportacaoController::getNomeCampoIndexFieldName(2099), QStringLiteral("EMPRESA"));
}

// Company 13 becomes a branch of 12 through Matri_Empr, and the process, plan 7 and provider 345
// are all registered under 13. The data loaded for company 12 names them with 13 padded to four
// digits and 345 to six, as in "0013.000345 - Prestador Ltda".
TEST_F(CargaMaster, ProcessoServicoEPeriodoDescritos)
{
    ASSERT_TRUE(fEmpresa(13, QStringLiteral("Filial"), QStringLiteral("45997418000234")));
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Matri_Empr = ? WHERE Codig_Empr = 13"), {Empresa}));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc) VALUES (13, ?, 3)"),
                          {fLinhaBase().Proce}));
    ASSERT_TRUE(fInserir(1070, fLinhaBase()));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiEmpr (Codig_Empr, Compe_Empr, Plano_Empr) VALUES (13, '202405', 7)")));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn) VALUES (7, 345, 'Prestador Ltda')")));
    ASSERT_TRUE(fInserir(2010, fLinhaBase()));
    rExportacao fechamento = fLinhaBase();
    fechamento.Reabe = QStringLiteral("S");
    // A closing staged with the reopening flag 'S' shows it in REABERTURA, next to its period
    // 202405 and that period's description "Maio de 2024".
    ASSERT_TRUE(fInserir(2099, fechamento));

    TBaseExportacaoController controller;
    EXPECT_EQ(controller.fObterDados(2, 1070, Empresa).fValor(0, QStringLiteral("PROCESSO")).toString(),
              QStringLiteral("0013.0001'23-4 (3 - Número de Benefício (NB) do INSS)"));
    EXPECT_EQ(controller.fObterDados(2, 2010, Empresa).fValor(0, QStringLiteral("SERVICO")).toString(),
              QStringLiteral("0013.000345 - Prestador Ltda"));
    const TConjuntoDados &d2099 = controller.fObterDados(2, 2099, Empresa);
    ASSERT_EQ(d2099.fQuantidade(), 1);
    EXPECT_EQ(d2099.fValor(0, QStringLiteral("PERIODO")).toString(), QStringLiteral("202405"));
    EXPECT_EQ(d2099.fValor(0, QStringLiteral("DESCR_PERI")).toString(), QStringLiteral("Maio de 2024"));
    EXPECT_EQ(d2099.fValor(0, QStringLiteral("REABERTURA")).toString(), QStringLiteral("S"));
}

// Each 2010 row differs from code 1 in one way: code 2 has period 202404 and code 3 has
// environment 1. Environment 2 returns only code 1, environment 1 returns only code 3, and company
// 99 gets no rows.
TEST_F(CargaMaster, FiltrosDePeriodoEmpresaEAmbiente)
{
    pLinha2010(1, QVariant(), QVariant());
    rExportacao outroPeriodo = fLinhaBase();
    outroPeriodo.Codig = 2;
    outroPeriodo.Compe = QStringLiteral("202404");
    ASSERT_TRUE(fInserir(2010, outroPeriodo));
    rExportacao outroAmbiente = fLinhaBase();
    outroAmbiente.Codig = 3;
    outroAmbiente.Ambie = 1;
    ASSERT_TRUE(fInserir(2010, outroAmbiente));
    TBaseExportacaoController controller;
    EXPECT_EQ(fCodigos(controller.fObterDados(2, 2010, Empresa)), QList<int>({1}));
    EXPECT_EQ(fCodigos(controller.fObterDados(1, 2010, Empresa)), QList<int>({3}));
    EXPECT_EQ(controller.fObterDados(2, 2010, 99).fQuantidade(), 0);
    // 1000 is taken whatever the company and period.
    rExportacao r1000 = fLinhaBase();
    r1000.Compe = QStringLiteral("201801");
    ASSERT_TRUE(fInserir(1000, r1000));
    EXPECT_EQ(controller.fObterDados(2, 1000, 99).fQuantidade(), 1);
}

// The history of code 1 is built from sequence, operation and reception date. The row finalized on
// day 20 hides the row answered earlier (day 10) and the never-answered row, whatever its
// operation, while the day-25 row stays. Code 2 has no finalized row, so it stays too.
TEST_F(CargaMaster, ApenasEstadoAtualEscondeOQueVeioAntesDoUltimoFinalizado)
{
    const QDateTime dia10(QDate(2024, 5, 10), QTime(9, 0));
    const QDateTime dia20(QDate(2024, 5, 20), QTime(9, 0));
    const QDateTime dia25(QDate(2024, 5, 25), QTime(9, 0));
    pLinha2010(1, dia20, 4, QStringLiteral("R1"), 0, 0); // finalized
    pLinha2010(1, dia10, 1, QVariant(), 0, 1);            // older: hidden
    pLinha2010(1, QVariant(), QVariant(), QVariant(), 1, 2); // never answered: hidden
    pLinha2010(1, dia25, 1, QVariant(), 1, 3);            // newer: kept
    pLinha2010(2, QVariant(), QVariant());                // no finalized row of its key: kept
    TBaseExportacaoController controller;
    // The setting is off until parameter EXML 01 is set to "1"; while it is off, all five rows are
    // loaded.
    EXPECT_FALSE(TBaseExportacaoController::fApenasEstadoAtual());
    EXPECT_EQ(controller.fObterDados(2, 2010, Empresa).fQuantidade(), 5);
    ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("01"), 0, QStringLiteral("1")));
    ASSERT_TRUE(TBaseExportacaoController::fApenasEstadoAtual());
    const TConjuntoDados &dados = controller.fObterDados(2, 2010, Empresa);
    // Code times ten plus sequence gives each row one number as long as sequences stay below ten,
    // so code 1 with sequence 3 gives 13. The list is sorted because the data set's order is not
    // what this test checks.
    QList<int> sequencias;
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i)
        sequencias << dados.fValor(i, QStringLiteral("CODIG_2010")).toInt() * 10
                              + dados.fValor(i, QStringLiteral("SEQUE_2010")).toInt();
    std::sort(sequencias.begin(), sequencias.end());
    EXPECT_EQ(sequencias, QList<int>({10, 13, 20}));
}

// fDistinctCDS keeps the first row of each CODIG_2010 value in the data set's order, with all its
// columns. Codes 5, 5 and 6 give two rows: the first carries the status of the first row loaded,
// the second carries code 6. An unknown column gives an empty set, not the whole set.
TEST_F(CargaMaster, DistinctGuardaOPrimeiroDeCadaValor)
{
    pLinha2010(5, QVariant(), 1, QVariant(), 0, 0);
    pLinha2010(5, QVariant(), 2, QVariant(), 0, 1);
    pLinha2010(6, QVariant(), 3, QVariant(), 0, 0);
    TBaseExportacaoController controller;
    const TConjuntoDados &dados = controller.fObterDados(2, 2010, Empresa);
    ASSERT_EQ(dados.fQuantidade(), 3);
    const TConjuntoDados distintos = TBaseExportacaoController::fDistinctCDS(dados, QStringLiteral("CODIG_2010"));
    ASSERT_EQ(distintos.fQuantidade(), 2);
    EXPECT_EQ(distintos.Colunas().size(), dados.Colunas().size());
    EXPECT_EQ(distintos.fValor(0, QStringLiteral("STATU_2010")).toInt(),
              dados.fValor(0, QStringLiteral("STATU_2010")).toInt());
    EXPECT_EQ(distintos.fValor(1, QStringLiteral("CODIG_2010")).toInt(), 6);
    EXPECT_EQ(TBaseExportacaoController::fDistinctCDS(dados, QStringLiteral("NAO_EXISTE")).fQuantidade(), 0);
}

// Period "201805" formats as "2018-05" and is described by its month's name in Portuguese. 250
// items split into batches of 100 give 100, 100 and 50, and no items give no batch at all rather
// than one empty batch.
TEST(UtilitariosController, PeriodoFormatadoEDescrito)
{
    EXPECT_EQ(UtilitariosExportacao::fCompeFormatada(QStringLiteral("201805")), QStringLiteral("2018-05"));
    EXPECT_EQ(TBaseExportacaoController::fDescricaoPeriodo(QStringLiteral("201812")), QStringLiteral("Dezembro de 2018"));
    EXPECT_EQ(TBaseExportacaoController::fDescricaoPeriodo(QStringLiteral("201805")), QStringLiteral("Maio de 2018"));
    const QList<TArrExportacao> lotes = TBaseExportacaoController::fDividirEmLotes(TArrExportacao(250), 100);
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_EQ(lotes.at(0).size(), 100);
    EXPECT_EQ(lotes.at(1).size(), 100);
    EXPECT_EQ(lotes.at(2).size(), 50);
    EXPECT_TRUE(TBaseExportacaoController::fDividirEmLotes({}, 100).isEmpty());
}
