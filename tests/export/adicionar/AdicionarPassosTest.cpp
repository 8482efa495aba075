/*
 * Exercises the adding passes of TBaseAddDadosExportacaoDAO on small hand-built data. Each
 * CasoAdicao prepares ERP records and pre-staged rows, runs one event, and compares the identities
 * stamped with fDtope against its list. A second DAO dated a day later must then add nothing,
 * since every identity is already staged. The dispatch tests cover several events with a recording
 * progress, an event with no pass that throws EAdicaoDados, a check constraint that stops a pass
 * midway, and the staging table refusing a second added row for one identity.
 */
#include "AdicionarBancoTeste.h"

#include "common/IProgresso.h"
#include "export/adicionar/EAdicaoDados.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"

#include <functional>

namespace {

// A case of one pass: the ERP records and staged rows before it, and the identities
// of the rows it must add (EMPRE[/FILIA/CODIG | /PROCE]/COMPE[/REABE]/AMBIE).
struct CasoAdicao
{
    // Also names each instantiated test, through PrintTo and the name generator of
    // INSTANTIATE_TEST_SUITE_P.
    const char *nome;
    int evento;
    // Returns false at the first failed insert, and the test asserts on it before running the
    // pass.
    std::function<bool()> preparar;
    QStringList esperadas;
};

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoAdicao &caso, std::ostream *os) { *os << caso.nome; }

// Two head offices obliged to the eSocial (1 and 2), establishments 7 and 8 of 1
// (8 not obliged), 9 of 2 without an eSocial record, head office 3 not obliged and 4
// without an eSocial record.
[[nodiscard]] bool fGrupos()
{
    using T = TTesteAdicionar;
    return T::fMatriz(1) && T::fMatriz(2) && T::fFilial(7, 1) && T::fFilial(8, 1, QStringLiteral("N"))
           && T::fFilial(9, 2, QString()) && T::fMatriz(3, QStringLiteral("N")) && T::fMatriz(4, QString());
}

using Erp = TTesteAdicionar;

// Beneficiaries of chart 1: individuals 100 and 101 (a CPF), companies 200 and 201 (a
// CNPJ), 300 with a malformed record (six characters); 400 has no record at all.
[[nodiscard]] bool fBeneficiarios()
{
    // 100 and 101 have 11-character documents, 200 and 201 have 14, and 300 has six.
    return Erp::fBeneficiario(100, QStringLiteral("12345678909")) && Erp::fBeneficiario(101, QStringLiteral("98765432100"))
           && Erp::fBeneficiario(200, QStringLiteral("11222333000181"))
           && Erp::fBeneficiario(201, QStringLiteral("44555666000199")) && Erp::fBeneficiario(300, QStringLiteral("123456"));
}

const QString P = QStringLiteral("202405");

// Sorted like fAdicionadas's result, so a case may list its identities in any order.
[[nodiscard]] QStringList L(std::initializer_list<const char *> ids)
{
    QStringList l;
    for (const char *id : ids)
        l << QString::fromUtf8(id);
    l.sort();
    return l;
}

const CasoAdicao Casos[] = {
    {"R1000_CadaMatrizObrigadaNoMesDeHoje", 1000, [] { return fGrupos(); }, L({"1/202412/2", "2/202412/2"})},
    {"R1000_LinhaEmQualquerOperacaoImpede_OutroAmbienteNao", 1000,
     [] {
         // Head office 1 already has a row in environment 2, with operation 2 and sequence 3, and
         // that blocks it. Head office 2 has one only in environment 1, so it is still added in
         // environment 2.
         return fGrupos() && Erp::fLinhaExistente(1000, 1, QStringLiteral("201801"), 2, 2, 3)
                && Erp::fLinhaExistente(1000, 2, QStringLiteral("201801"), 1);
     },
     L({"2/202412/2"})},
    {"R1000_SemFiltroDeObrigadasTodasAsMatrizes", 1000,
     [] { return fGrupos() && Erp::fParametro(QStringLiteral("AMBI"), QStringLiteral("01"), 0, QStringLiteral("0")); },
     L({"1/202412/2", "2/202412/2", "3/202412/2", "4/202412/2"})},
    {"R1070_ProcessoDeDuasFiliaisUmaLinhaNaMatriz", 1070,
     [] {
         // The quoted number on establishment 7 and head office 1 yields one row, on head office
         // 1. 8 is not obliged, 900 is already staged for 2 and head office 3 is not obliged, so
         // only 1/0001'23-4 and 1/500 remain.
         return fGrupos() && Erp::fProcesso(7, QStringLiteral("0001'23-4")) && Erp::fProcesso(1, QStringLiteral("0001'23-4"))
                && Erp::fProcesso(7, QStringLiteral("500")) && Erp::fProcesso(8, QStringLiteral("800"))
                && Erp::fProcesso(2, QStringLiteral("900")) && Erp::fProcesso(3, QStringLiteral("300"))
                && Erp::fLinhaExistente(1070, 2, QStringLiteral("201801"), 2, 1, 1, 0, 0, QStringLiteral("900"));
     },
     L({"1/0001'23-4/202412/2", "1/500/202412/2"})},
    {"R2010_FilialComRetencaoUmaLinhaPorPrestador", 2010,
     [] {
         // Three invoices of provider 50 on 7 give one row, and 51 on head office 1 gives another.
         // No INSS (52), situations 3 to 6, an earlier period, companies 8, 9 and 3, and 61
         // already staged for 2 all add nothing.
         return fGrupos() && Erp::fTomado(7, P, 50, 11) && Erp::fTomado(7, P, 50, 22)
                && Erp::fTomado(7, P, 50, 33, QStringLiteral("1")) && Erp::fTomado(1, P, 51, 5)
                && Erp::fTomado(7, P, 52, 0) && Erp::fTomado(7, P, 53, 9, QStringLiteral("3"))
                && Erp::fTomado(7, P, 54, 9, QStringLiteral("4")) && Erp::fTomado(7, P, 55, 9, QStringLiteral("5"))
                && Erp::fTomado(7, P, 56, 9, QStringLiteral("6")) && Erp::fTomado(7, QStringLiteral("202404"), 57, 9)
                && Erp::fTomado(8, P, 58, 9) && Erp::fTomado(9, P, 59, 9) && Erp::fTomado(3, P, 60, 9)
                && Erp::fTomado(2, P, 61, 9)
                && Erp::fLinhaExistente(2010, 2, P, 2, 2, 4, 2, 61);
     },
     L({"1/7/50/202405/2", "1/1/51/202405/2"})},
    {"R2020_ClienteDePeriodoAnteriorGanhaOutraLinha", 2020,
     [] {
         // Client 70 twice on 7 gives one row despite its row in an earlier period. A NULL client,
         // no INSS, situation 6 and company 9 add nothing. Client 74 on 2 is staged only in
         // environment 1, so it gains a row in environment 2.
         return fGrupos() && Erp::fPrestado(7, P, 70, 10) && Erp::fPrestado(7, P, 70, 10)
                && Erp::fPrestado(7, P, 0, 10) && Erp::fPrestado(1, P, 71, 0)
                && Erp::fPrestado(1, P, 72, 10, QStringLiteral("6")) && Erp::fPrestado(9, P, 73, 10)
                && Erp::fPrestado(2, P, 74, 10) && Erp::fLinhaExistente(2020, 1, QStringLiteral("202404"), 2, 0, 0, 7, 70)
                && Erp::fLinhaExistente(2020, 2, P, 1, 0, 0, 2, 74);
     },
     L({"1/7/70/202405/2", "2/2/74/202405/2"})},
    {"R2060_GuiaDaMatrizNaoDaFilial", 2060,
     [] {
         // Only head office 1's two type 10 guides count, and they make one row without FILIA. The
         // establishment, type 11, base 0, an earlier period and the non-obliged head office add
         // nothing.
         return fGrupos() && Erp::fGuia(1, P, 10, 50000) && Erp::fGuia(1, P, 10, 100) && Erp::fGuia(7, P, 10, 900)
                && Erp::fGuia(2, P, 11, 900) && Erp::fGuia(2, P, 10, 0) && Erp::fGuia(2, QStringLiteral("202404"), 10, 9)
                && Erp::fGuia(3, P, 10, 900);
     },
     L({"1/202405/2"})},
    {"R4010_PessoaFisicaPorFilialEBeneficiario_CanceladosDeFora", 4010,
     [] {
         // Individual 100 on 7 and 101 on head office 1 give the two rows. The company 200, no
         // beneficiary, situations 4, 5 and 6, companies 8, 9 and 3, an earlier period and 100
         // already staged for 2 add nothing.
         return fGrupos() && fBeneficiarios() && Erp::fPagamento(7, P, 100) && Erp::fPagamento(7, P, 100, QStringLiteral("0"))
                && Erp::fPagamento(7, P, 100, QStringLiteral("3")) && Erp::fPagamento(1, P, 101)
                && Erp::fPagamento(7, P, 200) && Erp::fPagamento(7, P, 0) && Erp::fPagamento(1, P, 100, QStringLiteral("4"))
                && Erp::fPagamento(7, P, 101, QStringLiteral("5")) && Erp::fPagamento(7, P, 101, QStringLiteral("6"))
                && Erp::fPagamento(8, P, 100) && Erp::fPagamento(9, P, 100) && Erp::fPagamento(3, P, 100)
                && Erp::fPagamento(7, QStringLiteral("202404"), 101) && Erp::fPagamento(2, P, 100)
                && Erp::fLinhaExistente(4010, 2, P, 2, 2, 4, 2, 100);
     },
     L({"1/7/100/202405/2", "1/1/101/202405/2"})},
    {"R4020_PessoaJuridicaEBeneficiarioSemCadastroValido", 4020,
     [] {
         // Companies 200, plus 300 and 400 without a valid record, are staged. 201 on 2 is staged
         // only in environment 1 and gains a row. The individual, situation 5, no beneficiary and
         // company 9 add nothing.
         return fGrupos() && fBeneficiarios() && Erp::fPagamento(7, P, 200) && Erp::fPagamento(7, P, 200)
                && Erp::fPagamento(1, P, 300) && Erp::fPagamento(1, P, 400) && Erp::fPagamento(7, P, 100)
                && Erp::fPagamento(7, P, 201, QStringLiteral("5")) && Erp::fPagamento(2, P, 0)
                && Erp::fPagamento(2, P, 201) && Erp::fPagamento(9, P, 201)
                && Erp::fLinhaExistente(4020, 2, P, 1, 0, 0, 2, 201);
     },
     L({"1/7/200/202405/2", "1/1/300/202405/2", "1/1/400/202405/2", "2/2/201/202405/2"})},
    {"R4040_BeneficiarioNaoIdentificadoPorFilial", 4040,
     [] {
         // Unnamed payments give one row per establishment: 7 twice makes 1/7, and 2 makes 2/2
         // despite its row in an earlier period. Situation 6, a named beneficiary, 9 and 3 add
         // nothing.
         return fGrupos() && fBeneficiarios() && Erp::fPagamento(7, P, 0) && Erp::fPagamento(7, P, 0)
                && Erp::fPagamento(1, P, 0, QStringLiteral("6")) && Erp::fPagamento(1, P, 100)
                && Erp::fPagamento(2, P, 0) && Erp::fPagamento(9, P, 0) && Erp::fPagamento(3, P, 0)
                && Erp::fLinhaExistente(4040, 2, QStringLiteral("202404"), 2, 0, 0, 2);
     },
     L({"1/7/202405/2", "2/2/202405/2"})},
    {"R4080_FontePagadoraPorFilial_SemFonteDeFora", 4080,
     [] {
         // 200 twice on 7 gives one row. Situation 3, no source, 200 already staged for 2, and
         // establishment 8 add nothing.
         return fGrupos() && fBeneficiarios() && Erp::fRecebimento(7, P, 200) && Erp::fRecebimento(7, P, 200)
                && Erp::fRecebimento(1, P, 201, QStringLiteral("3")) && Erp::fRecebimento(1, P, 0)
                && Erp::fRecebimento(2, P, 200) && Erp::fRecebimento(8, P, 200)
                && Erp::fLinhaExistente(4080, 2, P, 2, 1, 1, 2, 200);
     },
     L({"1/7/200/202405/2"})},
    {"R4099_MatrizComPagamentoOuRecebimentoValido", 4099,
     [] {
         // Head office 1 gets a row through establishment 7's payment, and 5 through its receipt.
         // 2 has only situation 3, an earlier period and 9's receipt, 3 is not obliged, and 6 has
         // only an unnamed payment plus a staged row with REABE "S", so none of them gets a row.
         return fGrupos() && Erp::fMatriz(5) && Erp::fMatriz(6) && fBeneficiarios() && Erp::fPagamento(7, P, 100)
                && Erp::fRecebimento(5, P, 200) && Erp::fPagamento(2, P, 0, QStringLiteral("3"))
                && Erp::fRecebimento(2, QStringLiteral("202404"), 200) && Erp::fRecebimento(9, P, 200)
                && Erp::fPagamento(3, P, 100) && Erp::fPagamento(6, P, 0)
                && Erp::fLinhaExistente(4099, 6, P, 2, 0, 1, 0, 0, QString(), QStringLiteral("S"));
     },
     L({"1/202405/N/2", "5/202405/N/2"})},
    {"R2099_CadaMatrizUmFechamento_ReaberturaImpede", 2099,
     [] {
         // Head office 2's reopening row in the period blocks it. Head office 1's row in an
         // earlier period does not, so only 1 gets a closing, with REABE "N".
         return fGrupos() && Erp::fLinhaExistente(2099, 2, P, 2, 0, 1, 0, 0, QString(), QStringLiteral("S"))
                && Erp::fLinhaExistente(2099, 1, QStringLiteral("202404"), 2);
     },
     L({"1/202405/N/2"})},
};

class AdicionarPassos : public TTesteAdicionar, public ::testing::WithParamInterface<CasoAdicao>
{
};

TEST_P(AdicionarPassos, AdicionaAsIdentidadesQueFaltamEUmaSegundaVezNada)
{
    const CasoAdicao &caso = GetParam();
    ASSERT_TRUE(caso.preparar());
    // Counted before the pass so the total after the second DAO shows no extra rows.
    const qlonglong antes = TBancoTeste::instancia().fContar(QStringLiteral("TabRe%1").arg(caso.evento));

    TProgressoNulo progresso;
    TBaseAddDadosExportacaoDAO dao(fHoje());
    EXPECT_EQ(dao.pAddDadoTab(progresso, caso.evento), caso.esperadas.size());
    // The DAO keeps the event it last ran in FTabela.
    EXPECT_EQ(dao.FTabela, caso.evento);
    EXPECT_EQ(fAdicionadas(caso.evento), caso.esperadas);

    // The columns of an added row: operation 0, sequence 0, today's date as a date
    // value, nothing of a transmission.
    for (const QVariantMap &l : LinhasStagingTeste::fLinhas(caso.evento)) {
        // Pre-staged rows carry another day and are skipped.
        if (l.value(QStringLiteral("DTOPE")).toDateTime() != fDtope())
            continue;
        EXPECT_EQ(l.value(QStringLiteral("OPERA")).toInt(), 0);
        EXPECT_EQ(l.value(QStringLiteral("SEQUE")).toInt(), 0);
        EXPECT_TRUE(l.value(QStringLiteral("FLUXO")).isNull());
        EXPECT_TRUE(l.value(QStringLiteral("STATU")).isNull());
        EXPECT_TRUE(l.value(QStringLiteral("PROTO")).isNull());
        EXPECT_TRUE(l.value(QStringLiteral("RECIB")).isNull());
    }

    // Dated one day later, so any row it added would carry another DTOPE. Returning 0, with the
    // table count unchanged, shows it finds every identity already staged.
    TBaseAddDadosExportacaoDAO outra(fHoje().addDays(1));
    EXPECT_EQ(outra.pAddDadoTab(progresso, caso.evento), 0);
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabRe%1").arg(caso.evento)),
              antes + caso.esperadas.size());
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, AdicionarPassos, ::testing::ValuesIn(Casos),
                         [](const auto &info) { return std::string(info.param.nome); });

// Records what the engine tells the progress.
class TProgressoGravado final : public IProgresso
{
public:
    void pMaximo(int m) override { maximos << m; }
    void pPosicao(int p) override { posicoes << p; }
    // Counted each time the engine yields to pending events during a pass.
    void pProcessarEventos() override { ++eventos; }
    QList<int> maximos;
    QList<int> posicoes;
    int eventos = 0;
};

using AdicionarDespacho = TTesteAdicionar;

TEST_F(AdicionarDespacho, SeisEventosEmOrdemAvancamOProgressoUmPassoCada)
{
    ASSERT_TRUE(fGrupos());
    ASSERT_TRUE(fTomado(7, P, 50, 11));
    ASSERT_TRUE(fPrestado(1, P, 70, 10));
    ASSERT_TRUE(fGuia(2, P, 10, 100));
    ASSERT_TRUE(fProcesso(8, QStringLiteral("1")));
    // The user's environment 1 replaces the default 2 in every row these passes stamp.
    ASSERT_TRUE(fAmbienteDoUsuario(QStringLiteral("1")));
    TProgressoGravado progresso;
    TBaseAddDadosExportacaoDAO dao(fHoje());
    QList<int> adicionadas;
    for (const int evento : {1000, 1070, 2010, 2020, 2060, 2099})
        adicionadas << dao.pAddDadoTab(progresso, evento);
    // 1000 adds head offices 1 and 2, 1070 nothing (the process is on non-obliged 8), 2010 adds
    // 7/50, 2020 adds 1/70, 2060 adds head office 2's guide, and 2099 adds head offices 1 and 2.
    EXPECT_EQ(adicionadas, (QList<int>{2, 0, 1, 1, 1, 2}));
    // One position per event called, counted across calls of the same DAO.
    EXPECT_EQ(progresso.posicoes, (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_GE(progresso.eventos, 6 + 7);
    // The user's environment is the one stamped.
    EXPECT_EQ(fAdicionadas(2099), L({"1/202405/N/1", "2/202405/N/1"}));
}

TEST_F(AdicionarDespacho, EventoSemPassoNaoLocalizadoENadaAdicionado)
{
    ASSERT_TRUE(fGrupos());
    TProgressoGravado progresso;
    TBaseAddDadosExportacaoDAO dao(fHoje());
    try {
        // 2030 has no pass, so the call throws before any progress or insert.
        [[maybe_unused]] const int n = dao.pAddDadoTab(progresso, 2030);
        FAIL() << "sem exceção";
    } catch (const EAdicaoDados &e) {
        EXPECT_EQ(e.fMensagem(), QStringLiteral("Função não localizada!"));
    }
    EXPECT_TRUE(progresso.posicoes.isEmpty());
    // None of the tables gained a row.
    for (const int evento : {1000, 1070, 2010, 2020, 2060, 2099})
        EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabRe%1").arg(evento)), 0);
}

// An insert the database refuses for a reason other than an identity already staged
// ends the pass: the user is told, the rows added before stay.
TEST_F(AdicionarDespacho, InsercaoRecusadaEncerraOPassoEMantemAsAnteriores)
{
    ASSERT_TRUE(fMatriz(1));
    ASSERT_TRUE(fMatriz(2));
    ASSERT_TRUE(fMatriz(5));
    // Rejects only head office 2, so the pass fails partway through the candidate list.
    ASSERT_TRUE(fExecutar(QStringLiteral("ALTER TABLE TabRe2099 ADD CONSTRAINT CK_TESTE_ADICAO CHECK (EMPRE_2099 <> 2)")));
    // The destructor drops the constraint even when an assert ends the test early, so the table is
    // back to normal for later tests.
    struct TRemover
    {
        ~TRemover() { fExecutar(QStringLiteral("ALTER TABLE TabRe2099 DROP CONSTRAINT CK_TESTE_ADICAO")); }
    } remover;
    TProgressoNulo progresso;
    TBaseAddDadosExportacaoDAO dao(fHoje());
    const int adicionadas = dao.pAddDadoTab(progresso, 2099);
    // The insert failure is reported first, then the failed query that ends the pass.
    EXPECT_EQ(mensagens.textos, (QStringList{QStringLiteral("Não foi possível inserir o registro"),
                                             QStringLiteral("Não foi possível consultar o dado !")}));
    // The head offices come in the order the database gives them; those before 2 stay.
    const QStringList linhas = fAdicionadas(2099);
    EXPECT_EQ(linhas.size(), adicionadas);
    // At most head offices 1 and 5, whichever came before 2.
    EXPECT_LT(adicionadas, 3);
    EXPECT_FALSE(linhas.contains(QStringLiteral("2/202405/N/2")));
}

// The staging table refuses a second added row of an identity: what keeps two
// processes that read the same candidates from both staging it.
TEST_F(AdicionarDespacho, UmaSoLinhaAdicionadaPorIdentidadeNoBanco)
{
    ASSERT_TRUE(fLinhaExistente(2010, 1, P, 2, 0, 0, 7, 50));
    TDm &dm = TDm::instance();
    // The refused insert runs inside a transaction that is rolled back, leaving nothing pending on
    // the shared connection.
    ASSERT_TRUE(dm.pIniciarTransacao());
    QSqlQuery segunda(dm.IdbCorvex());
    // Same company, period, environment, establishment and provider, with operation 0 and sequence
    // 0, as the row staged above.
    EXPECT_FALSE(segunda.exec(QStringLiteral("INSERT INTO TabRe2010 (Empre_2010, Compe_2010, Dtope_2010, Ambie_2010,"
                                             " Opera_2010, Seque_2010, Filia_2010, Codig_2010)"
                                             " VALUES (1, '202405', CURRENT_DATE, 2, 0, 0, 7, 50)")));
    dm.pRollback();
    // Alterations, exclusions and the other environment are rows of their own.
    EXPECT_TRUE(fLinhaExistente(2010, 1, P, 2, 1, 1, 7, 50));
    EXPECT_TRUE(fLinhaExistente(2010, 1, P, 2, 0, 1, 7, 50));
    EXPECT_TRUE(fLinhaExistente(2010, 1, P, 1, 0, 0, 7, 50));
}

} // namespace
