/*
 * Checks the gross-revenue contribution of event 2060 for company 1. Each case writes the company,
 * its activity code and Desin flag, the period's rate and revenues, and its guide items, then
 * reads back the DARF base and value and the establishment block from T2060DAO. A second test
 * fills the event through TExportacaoTab2060, so the component signs it and checks it against the
 * layout schema for every case. A last suite calls the static mapping from guide item, period and
 * rate to the activity code directly.
 */
#include "FontesBancoTeste.h"

#include "export/comum/UtilitariosExportacao.h"
#include "export/fontes/TExportacaoTab2060.h"
#include "export/fontes/dao/T2060DAO.h"

#include <vector>

namespace {

// One guide row: Vlope is the operation value and Bscal its base; a base below Vlope shows up as
// an exclusion, and a base above it as an addition.
struct TGuia
{
    int Item;
    double Vlope;
    double Bscal;
};

// One expected tipoCod entry, in the order the DAO returns them; for every entry the test also
// checks that Base equals RecBruta plus Adicoes minus Exclusoes.
struct TCodigoEsperado
{
    const char *Codigo;
    double RecBruta;
    double Exclusoes;
    double Base;
    double Apurado;
    double Ajuste; // 0: no reduction adjustment
    double Adicoes = 0.0; // an addition adjustment of this value (0: none)
};

// One case: what is written for company 1 in period Competencia and what must come back. With
// Desin 0 or NULL a guide base of 1 000.00 gives way to a revenue of 50 000.00; with Desin 1 the
// guide base stays.
struct TCasoCPRB
{
    const char *Nome;
    const char *Competencia;
    int Atividade;   // Darfp_Emp2
    QVariant Desin;  // Desin_Emp2 (NULL counts as 0)
    double Aliquota; // Ffpas_Empr
    double Receita;  // Fatur_Empr
    double Desonerada; // Fatdp_Empr
    std::vector<TGuia> Guias;
    // The DARF base and value. Both stay 0 in the cases of code 99999999, where only the entry
    // totals carry the amounts.
    double Base;
    double Contribuicao;
    // The sum of the entries' Apurado: in PorItemDesde201512, 500.00 × 1.5% = 7.50 plus 1 000.00 ×
    // 1.5% = 15.00 gives 22.50.
    double CPApurTotal;
    double RecBrutaTotal;
    std::vector<TCodigoEsperado> Codigos;
};

// In SemDesinBaseEhAReceita, 5% of 50 000.00 is 2 500.00, which is above the guide's 1 000.00, so
// the base is 50 000.00 and 4.5% of it is 2 250.00. In ComDesinBaseEhAGuia the 1 000.00 base stays
// and gives 45.00.
const TCasoCPRB CasosCPRB[] = {
    // without relief, a base of less than 5% of the revenue gives way to the whole revenue
    {"SemDesinBaseEhAReceita", "202404", 12345, 0, 4.5, 50000.00, 0.0, {{0, 1000.00, 1000.00}},
     50000.00, 2250.00, 2250.00, 50000.00, {{"00012345", 50000.00, 0.0, 50000.00, 2250.00, 0.0}}},
    {"DesinNuloContaComoZero", "202404", 12345, QVariant(), 4.5, 50000.00, 0.0, {{0, 1000.00, 1000.00}},
     50000.00, 2250.00, 2250.00, 50000.00, {{"00012345", 50000.00, 0.0, 50000.00, 2250.00, 0.0}}},
    {"ComDesinBaseEhAGuia", "202404", 12345, 1, 4.5, 50000.00, 0.0, {{0, 1000.00, 1000.00}},
     1000.00, 45.00, 45.00, 50000.00, {{"00012345", 1000.00, 0.0, 1000.00, 45.00, 0.0}}},
    // relieved revenue 20 000.00 at 2.5: the contribution total is the 500.00 computed
    {"ReceitaDesonerada", "202404", 12345, 1, 2.5, 30000.00, 20000.00, {},
     20000.00, 500.00, 500.00, 30000.00, {{"00012345", 20000.00, 0.0, 20000.00, 500.00, 0.0}}},
    {"AliquotaZero", "202404", 12345, 1, 0.0, 50000.00, 0.0, {{0, 1000.00, 1000.00}},
     0.0, 0.0, 0.0, 0.0, {{"00012345", 0.0, 0.0, 0.0, 0.0, 0.0}}},
    // code 99999999: one entry per guide item; from 201512 the generic item names its rate
    {"PorItemDesde201512", "201512", 99999999, 1, 1.5, 80000.00, 0.0,
     {{12345678, 500.00, 500.00}, {99999999, 1200.00, 1000.00}}, 0.0, 0.0, 22.50, 80000.00,
     {{"12345678", 500.00, 0.0, 500.00, 7.50, 0.0}, {"99990015", 1200.00, 200.00, 1000.00, 15.00, 200.00}}},
    {"PorItemAntesDe201512", "201511", 99999999, 1, 1.5, 80000.00, 0.0, {{99999999, 1200.00, 1000.00}},
     0.0, 0.0, 15.00, 80000.00, {{"99999999", 1200.00, 200.00, 1000.00, 15.00, 200.00}}},
    // a base above the operation value is an addition, never a negative exclusion
    {"BaseAcimaDaReceitaEhAdicao", "201511", 99999999, 1, 1.5, 80000.00, 0.0, {{99999999, 1000.00, 1200.00}},
     0.0, 0.0, 18.00, 80000.00, {{"99999999", 1000.00, 0.0, 1200.00, 18.00, 0.0, 200.00}}},
};

// Lets gtest print a failing parameter by its case name.
void PrintTo(const TCasoCPRB &c, std::ostream *os) { *os << c.Nome; }

} // namespace

class TFontesCPRB : public TTesteFontes, public ::testing::WithParamInterface<TCasoCPRB>
{
protected:
    void SetUp() override
    {
        TTesteFontes::SetUp();
        // A fatal failure in the base setup leaves nothing to write into, so the rows are skipped
        // and that failure stands.
        if (HasFatalFailure())
            return;
        const TCasoCPRB &c = GetParam();
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr)"
                                             " VALUES (1, 'EMPRESA 1', ?, 0)"),
                              {fTxt(CnpjEmpresa)}));
        // Desin may be a null QVariant, bound as NULL, for the case in which NULL must count as 0.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Darfp_Emp2, Desin_Emp2, Desti_Emp2)"
                                             " VALUES (1, ?, ?, 0)"),
                              {c.Atividade, c.Desin}));
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiEmpr (Codig_Empr, Compe_Empr, Ffpas_Empr, Fatur_Empr,"
                                             " Fatdp_Empr) VALUES (1, ?, ?, ?, ?)"),
                              {QString::fromLatin1(c.Competencia), c.Aliquota, c.Receita, c.Desonerada}));
        // Every guide is of type 10, in the case's period, with nothing withheld; a case with no
        // guides writes none.
        for (const TGuia &g : c.Guias)
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiGuia (Empre_Guia, Compe_Guia, Tipod_Guia, Itens_Guia,"
                                                 " Bscal_Guia, Vlope_Guia, Retid_Guia) VALUES (1, ?, 10, ?, ?, ?, 0)"),
                                  {QString::fromLatin1(c.Competencia), g.Item, g.Bscal, g.Vlope}));
    }
};

TEST_P(TFontesCPRB, ComputesTheContributionAndItsActivityEntries)
{
    const TCasoCPRB &c = GetParam();
    const QString competencia = QString::fromLatin1(c.Competencia);
    const rDarfPrevidenciaria darf = T2060DAO().fDarfPrevidenciaria(1, competencia);
    EXPECT_NEAR(darf.Basec, c.Base, 0.001);
    EXPECT_NEAR(darf.Valor, c.Contribuicao, 0.001);

    const TideEstab r = T2060DAO().Obter(1, competencia);
    EXPECT_EQ(r.tpInscEstab, TtpInsc::tiCNPJ);
    EXPECT_EQ(r.nrInscEstab, fTxt(CnpjEmpresa));
    EXPECT_NEAR(r.vlrCPApurTotal, c.CPApurTotal, 0.001);
    EXPECT_NEAR(r.vlrRecBrutaTotal, c.RecBrutaTotal, 0.001);
    // A check held across all cases: the total revenue is never below the total computed
    // contribution.
    EXPECT_GE(r.vlrRecBrutaTotal, r.vlrCPApurTotal);
    ASSERT_EQ(r.tipoCod.Count(), static_cast<int>(c.Codigos.size()));
    for (std::size_t i = 0; i < c.Codigos.size(); ++i) {
        const TtipoCodCollectionItem &cod = r.tipoCod[static_cast<int>(i)];
        const TCodigoEsperado &e = c.Codigos[i];
        SCOPED_TRACE(e.Codigo);
        EXPECT_EQ(cod.codAtivEcon, QString::fromLatin1(e.Codigo));
        EXPECT_NEAR(cod.vlrRecBrutaAtiv, e.RecBruta, 0.001);
        EXPECT_NEAR(cod.vlrExcRecBruta, e.Exclusoes, 0.001);
        EXPECT_NEAR(cod.vlrBcCPRB, e.Base, 0.001);
        EXPECT_NEAR(cod.vlrCPRBapur, e.Apurado, 0.001);
        EXPECT_NEAR(cod.vlrAdicRecBruta, e.Adicoes, 0.001);
        // The base is revenue plus additions minus exclusions, so a base above the revenue appears
        // as an addition and never as a negative exclusion.
        EXPECT_NEAR(cod.vlrBcCPRB, cod.vlrRecBrutaAtiv + cod.vlrAdicRecBruta - cod.vlrExcRecBruta, 0.001);
        EXPECT_LE(cod.vlrRecBrutaAtiv, r.vlrRecBrutaTotal);
        // Each table entry sets at most one of Ajuste and Adicoes, and Ajuste is checked first.
        if (e.Ajuste > 0.0) {
            ASSERT_EQ(cod.tipoAjuste.Count(), 1);
            EXPECT_EQ(cod.tipoAjuste[0].tpAjuste, TtpAjuste::taReducao);
            EXPECT_EQ(cod.tipoAjuste[0].codAjuste, TcodAjuste::caVendasCanceladas);
            EXPECT_NEAR(cod.tipoAjuste[0].vlrAjuste, e.Ajuste, 0.001);
        } else if (e.Adicoes > 0.0) {
            ASSERT_EQ(cod.tipoAjuste.Count(), 1);
            EXPECT_EQ(cod.tipoAjuste[0].tpAjuste, TtpAjuste::taAcrescimo);
            EXPECT_EQ(cod.tipoAjuste[0].codAjuste, TcodAjuste::caOutras);
            EXPECT_NEAR(cod.tipoAjuste[0].vlrAjuste, e.Adicoes, 0.001);
        } else {
            EXPECT_EQ(cod.tipoAjuste.Count(), 0);
        }
    }
}

TEST_P(TFontesCPRB, TheFilledEventPassesTheLayoutsSchemaAndSignature)
{
    const TCasoCPRB &c = GetParam();
    auto reinf = fComponente();
    ASSERT_TRUE(TExportacaoTab2060().fAddDadosTab2060(*reinf, fLinha(1, 0, 0, QString::fromLatin1(c.Competencia))));
    TevtCPRB &e = reinf->Eventos().ReinfEventos.R2060[0].evtCPRB();
    // The same 2024-05 is expected for every case, 201511 and 201512 included, so perApur does not
    // follow the staged row's period.
    EXPECT_EQ(e.ideEvento.perApur, QStringLiteral("2024-05")); // the work period
    ASSERT_EQ(e.infoCPRB.ideEstab.tipoCod.Count(), static_cast<int>(c.Codigos.size()));
    for (int i = 0; i < e.infoCPRB.ideEstab.tipoCod.Count(); ++i) {
        const TtipoCodCollectionItem &cod = e.infoCPRB.ideEstab.tipoCod[i];
        const TCodigoEsperado &esperado = c.Codigos[static_cast<std::size_t>(i)];
        const bool comAjuste = esperado.Ajuste > 0.0 || esperado.Adicoes > 0.0;
        ASSERT_EQ(cod.tipoAjuste.Count(), comAjuste ? 1 : 0);
        if (comAjuste) {
            EXPECT_EQ(cod.tipoAjuste[0].tpAjuste, esperado.Ajuste > 0.0 ? TtpAjuste::taReducao : TtpAjuste::taAcrescimo);
            EXPECT_EQ(cod.tipoAjuste[0].codAjuste,
                      esperado.Ajuste > 0.0 ? TcodAjuste::caVendasCanceladas : TcodAjuste::caOutras);
            // The adjustment date is the case's period in the form fCompeFormatada gives.
            EXPECT_EQ(cod.tipoAjuste[0].dtAjuste, UtilitariosExportacao::fCompeFormatada(QString::fromLatin1(c.Competencia)));
            EXPECT_FALSE(cod.tipoAjuste[0].descAjuste.isEmpty());
        }
    }
    // A try block rather than ASSERT_NO_THROW, so the exception's message reaches the failure
    // report.
    try {
        reinf->AssinarEventos();
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
    }
}

// The names come from Nome, so each must stay unique and use only letters, digits and underscores
// for gtest to accept it.
INSTANTIATE_TEST_SUITE_P(Casos, TFontesCPRB, ::testing::ValuesIn(CasosCPRB),
                         [](const ::testing::TestParamInfo<TCasoCPRB> &i) { return std::string(i.param.Nome); });

// The rate named by the generic activity code from 201512.
struct TCasoCodigoItem
{
    int Item;
    const char *Competencia;
    double Aliquota;
    const char *Codigo;
};

class TCodigoDoItem : public ::testing::TestWithParam<TCasoCodigoItem>
{
};

TEST_P(TCodigoDoItem, NamesTheRateOfTheGenericCodeFrom201512)
{
    const TCasoCodigoItem &c = GetParam();
    EXPECT_EQ(T2060DAO::fCodigoAtividadeDoItem(c.Item, QString::fromLatin1(c.Competencia), c.Aliquota),
              QString::fromLatin1(c.Codigo));
}

// From 201512 the generic item 99999999 becomes 9999 followed by the rate times ten in four
// digits: 1.5 gives 99990015, and 4.495 rounds to 99990045. A rate of 2.0 keeps 99999999 in 201512
// but maps from 201809, 201511 keeps 99999999, and item 123 is zero-padded to 00000123.
INSTANTIATE_TEST_SUITE_P(Casos, TCodigoDoItem,
                         ::testing::Values(TCasoCodigoItem{99999999, "201512", 1.0, "99990010"},
                                           TCasoCodigoItem{99999999, "201601", 1.5, "99990015"},
                                           TCasoCodigoItem{99999999, "201512", 2.5, "99990025"},
                                           TCasoCodigoItem{99999999, "201512", 3.0, "99990030"},
                                           TCasoCodigoItem{99999999, "202001", 4.5, "99990045"},
                                           TCasoCodigoItem{99999999, "201512", 4.495, "99990045"},
                                           TCasoCodigoItem{99999999, "201512", 2.0, "99999999"},
                                           // Tabela 09 has the generic code of 2.0 from 201809.
                                           TCasoCodigoItem{99999999, "201809", 2.0, "99990020"},
                                           TCasoCodigoItem{99999999, "201511", 1.5, "99999999"},
                                           TCasoCodigoItem{123, "201512", 1.5, "00000123"}));
