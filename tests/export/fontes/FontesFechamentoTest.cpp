/*
 * Checks the period-closing event 2099 and the reopening event 2098. Staged rows of events 2010,
 * 2020 and 2060 are written with a chosen operation, status, company, environment, sequence and
 * date. T2099DAO then decides which event kinds were sent in the closing period and which period
 * without movement it declares. A last test fills both events through their exporters, then the
 * component signs them and checks them against the schema.
 */
#include "FontesBancoTeste.h"

#include "export/fontes/TExportacaoTab2098.h"
#include "export/fontes/TExportacaoTab2099.h"
#include "export/fontes/dao/T2099DAO.h"

#include <vector>

namespace {

// A finalized (status 4) or other staged row of a periodic event.
struct TLinhaStaged
{
    // The event number; the row goes to table TabRe followed by it.
    int Tabela;
    const char *Compe;
    // As the case names use them: 0 is an inclusion, 1 an alteration and 2 an exclusion.
    int Opera;
    int Statu = 4;
    int Empre = 1;
    int Ambie = 2;
    int Seque = 0;
    int Dia = -1; // day of the operation date; -1: one day after the previous row
};

struct TCasoFechamento
{
    const char *Nome;
    // The closing period passed to T2099DAO, in YYYYMM.
    const char *Fechamento;
    std::vector<TLinhaStaged> Linhas; // in order of operation date
    TtpSimNao ServTm;
    TtpSimNao ServPr;
    TtpSimNao CPRB;
    // The declared period in YYYY-MM; empty in the cases where some kind was sent in the closing
    // period.
    const char *CompSemMovto;
};

constexpr TtpSimNao S = TtpSimNao::tpSim;
constexpr TtpSimNao N = TtpSimNao::tpNao;

// UltimoPeriodoComMovimento: nothing in 201808, and the latest rows are of 201805, so 2018-05 is
// declared. With an inclusion in 201712, an exclusion in 201801 leads back to 2017-12; with the
// inclusion in 201711 instead, the closing period 2018-08 itself is declared.
const TCasoFechamento CasosFechamento[] = {
    {"SoUmaInclusaoDe2010", "201806", {{2010, "201806", 0}}, S, N, N, ""},
    {"AlteracaoDeCPRBConta", "201806", {{2060, "201806", 1}}, N, N, S, ""},
    {"UltimaLinhaEhExclusao", "201806", {{2010, "201806", 0}, {2010, "201806", 2}}, N, N, N, "2018-06"},
    {"NadaFinalizado", "201806", {{2010, "201806", 0, 3}, {2020, "201806", 0, 1}}, N, N, N, "2018-06"},
    {"SemLinhaNenhuma", "201806", {}, N, N, N, "2018-06"},
    {"OutraEmpresaEOutroAmbienteNaoContam", "201806",
     {{2010, "201806", 0, 4, 2}, {2020, "201806", 0, 4, 1, 1}}, N, N, N, "2018-06"},
    {"UltimoPeriodoComMovimento", "201808", {{2010, "201803", 0}, {2020, "201805", 0}}, N, N, N, "2018-05"},
    {"ExclusaoVoltaAoMesAnterior", "201808", {{2010, "201712", 0}, {2010, "201801", 2}}, N, N, N, "2017-12"},
    {"ExclusaoSemMesAnterior", "201808", {{2010, "201711", 0}, {2010, "201801", 2}}, N, N, N, "2018-08"},
    {"AlteracaoDepoisDeExclusao", "201808",
     {{2010, "201712", 0}, {2010, "201801", 2}, {2020, "201802", 1}}, N, N, N, "2018-02"},
    // An inclusion and its exclusion of one day share the operation date: the exclusion,
    // of the higher sequence, decides, whichever the table gives first.
    {"ExclusaoNoMesmoDiaDaInclusao", "201806",
     {{2010, "201806", 2, 4, 1, 2, 1, 5}, {2010, "201806", 0, 4, 1, 2, 0, 5}}, N, N, N, "2018-06"},
    {"InclusaoEExclusaoNoMesmoDia", "201806",
     {{2010, "201806", 0, 4, 1, 2, 0, 5}, {2010, "201806", 2, 4, 1, 2, 1, 5}}, N, N, N, "2018-06"},
    {"InclusaoDepoisDaExclusaoNoMesmoDia", "201806",
     {{2010, "201806", 2, 4, 1, 2, 1, 5}, {2010, "201806", 0, 4, 1, 2, 2, 5}}, S, N, N, ""},
    {"ExclusaoNoMesmoDiaVoltaAoMesAnterior", "201808",
     {{2010, "201712", 0}, {2010, "201801", 2, 4, 1, 2, 1, 9}, {2010, "201801", 0, 4, 1, 2, 0, 9}}, N, N, N,
     "2017-12"},
    {"InclusaoEExclusaoNoMesmoDiaVoltaAoMesAnterior", "201808",
     {{2010, "201712", 0}, {2010, "201801", 0, 4, 1, 2, 0, 9}, {2010, "201801", 2, 4, 1, 2, 1, 9}}, N, N, N,
     "2017-12"},
};

void PrintTo(const TCasoFechamento &c, std::ostream *os) { *os << c.Nome; }

} // namespace

// Company 1 with its contact is written for every test; each test adds its own staged rows.
class TFontesFechamento : public TTesteFontes
{
protected:
    void SetUp() override
    {
        TTesteFontes::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fEmpresaCompleta(1, fTxt(CnpjEmpresa)));
    }

    // The operation date is 2018-01-01 08:00 plus Dia days, or plus ordem days when Dia is -1.
    // Rows without a day therefore get increasing dates in list order: the first is dated
    // 2018-01-02 and the second 2018-01-03.
    static bool fStaged(const TLinhaStaged &l, int ordem)
    {
        const QString n = QString::number(l.Tabela);
        return fExecutar(QStringLiteral("INSERT INTO TabRe%1 (Empre_%1, Compe_%1, Dtope_%1, Ambie_%1, Opera_%1,"
                                        " Seque_%1, Statu_%1) VALUES (?, ?, ?, ?, ?, ?, ?)")
                             .arg(n),
                         {l.Empre, QString::fromLatin1(l.Compe),
                          QDateTime(QDate(2018, 1, 1), QTime(8, 0)).addDays(l.Dia >= 0 ? l.Dia : ordem), l.Ambie,
                          l.Opera, l.Seque, l.Statu});
    }
};

class TDeclaracoesFechamento : public TFontesFechamento, public ::testing::WithParamInterface<TCasoFechamento>
{
};

TEST_P(TDeclaracoesFechamento, DeclaresTheKindsSentAndTheFirstPeriodWithoutMovement)
{
    const TCasoFechamento &caso = GetParam();
    int ordem = 0;
    for (const TLinhaStaged &l : caso.Linhas)
        ASSERT_TRUE(fStaged(l, ++ordem));

    // Company 1 and filial 0, both passed as strings.
    const TinfoFech r = T2099DAO().Obter(QStringLiteral("1"), QStringLiteral("0"), QString::fromLatin1(caso.Fechamento));

    EXPECT_EQ(r.evtServTm, caso.ServTm);
    EXPECT_EQ(r.evtServPr, caso.ServPr);
    EXPECT_EQ(r.evtCPRB, caso.CPRB);
    // The staging tables of 2030, 2040, 2050 and 2070 do not exist in this database.
    EXPECT_EQ(r.evtAssDespRec, N);
    EXPECT_EQ(r.evtAssDespRep, N);
    EXPECT_EQ(r.evtComProd, N);
    EXPECT_EQ(r.evtPgtos, N);
    EXPECT_EQ(r.compSemMovto, QString::fromLatin1(caso.CompSemMovto));
}

INSTANTIATE_TEST_SUITE_P(Casos, TDeclaracoesFechamento, ::testing::ValuesIn(CasosFechamento),
                         [](const ::testing::TestParamInfo<TCasoFechamento> &i) { return std::string(i.param.Nome); });

TEST_F(TFontesFechamento, ClosingAndReopeningEventsPassTheLayoutsSchemaAndSignature)
{
    // A finalized 2010 inclusion of 201803, the only movement before the 201806 closing.
    ASSERT_TRUE(fStaged({2010, "201803", 0}, 1));
    rExportacao fechamento = fLinha(1, 0, 0, QStringLiteral("201806"));
    rExportacao reabertura = fechamento;
    // The reopening is the same row as the closing, with Reabe set to S.
    reabertura.Reabe = QStringLiteral("S");

    auto reinf = fComponente();
    ASSERT_TRUE(TExportacaoTab2099().fAddDadosTab2099(*reinf, {fechamento}));
    ASSERT_TRUE(TExportacaoTab2098().fAddDadosTab2098(*reinf, {reabertura}));

    TevtFechaEvPer &fech = reinf->Eventos().ReinfEventos.R2099[0].evtFechaEvPer();
    EXPECT_EQ(fech.ideEvento.perApur, QStringLiteral("2018-06")); // the row's own period
    EXPECT_EQ(fech.ideContri.NrInsc, fTxt(CnpjEmpresa));
    EXPECT_EQ(fech.ideRespInf.nmResp, QStringLiteral("Maria da Silva"));
    EXPECT_EQ(fech.ideRespInf.cpfResp, QStringLiteral("11144477735"));
    // The phone is written with its parentheses, space and dash removed.
    EXPECT_EQ(fech.ideRespInf.telefone, QStringLiteral("1133334444"));
    EXPECT_EQ(fech.infoFech.evtServTm, N);
    // Nothing in 201806, so the last period with movement, 2018-03, is declared.
    EXPECT_EQ(fech.infoFech.compSemMovto, QStringLiteral("2018-03"));
    TevtReabreEvPer &reab = reinf->Eventos().ReinfEventos.R2098[0].evtReabreEvPer();
    EXPECT_EQ(reab.ideEvento.perApur, QStringLiteral("2018-06"));
    EXPECT_EQ(reab.ideContri.NrInsc, fTxt(CnpjEmpresa));

    ASSERT_NO_THROW(reinf->AssinarEventos());
    // Signing generates one XML for each of the two events.
    ASSERT_EQ(reinf->Eventos().Gerados.Count(), 2);
    bool comCompSemMovto = false;
    // Every generated XML is searched, so the test does not rely on their order.
    for (int i = 0; i < reinf->Eventos().Gerados.Count(); ++i)
        comCompSemMovto |= reinf->Eventos().Gerados[i].XML.contains("<compSemMovto>2018-03</compSemMovto>");
    EXPECT_TRUE(comCompSemMovto);
}
