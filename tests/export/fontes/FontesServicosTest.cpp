/*
 * Checks the service events: 2010 for services taken from a provider and 2020 for services
 * provided to a client, both for establishment 7 of company 1, counterpart 50 and period 202404.
 * The fixture writes the companies, the counterpart and services S1 and S2. Helpers write provided
 * invoices with their items and taken invoices with one service each, which T2010DAO and T2020DAO
 * read back. The exporters then fill events that the component signs and checks. The cases cover
 * how a withholding is spread over service types, which invoices count, where the service code is
 * looked up, and which rows of a batch are refused.
 */
#include "FontesBancoTeste.h"

#include "export/fontes/TExportacaoTab2010.h"
#include "export/fontes/TExportacaoTab2020.h"
#include "export/fontes/dao/T2010DAO.h"
#include "export/fontes/dao/T2020DAO.h"
#include "export/fontes/EFonteDados.h"
#include "reinf/documents/ECvxReinfException.h"

#include <vector>

namespace {

// Services provided: an invoice with its items, and what each service type must get.
struct TItemNota
{
    const char *Servico; // municipal code: S1 -> Reinf 100000001, S2 -> 100000002
    double Valor;
};

// One infoTpServ entry, in the order the DAO gives them: the Reinf code, its base and its share of
// the withholding.
struct TTipoEsperado
{
    const char *TpServico;
    double Base;
    double Retencao;
};

// ValorNota and Retido go to the invoice header and Itens to its lines; Esperados lists one entry
// for each distinct service type.
struct TCasoRateio
{
    const char *Nome;
    double ValorNota;
    double Retido;
    std::vector<TItemNota> Itens;
    std::vector<TTipoEsperado> Esperados;
};

// In DoisTiposProporcionais, S2's 600.00 of 1 000.00 gets 0.6 × 110.00 = 66.00 and S1 the other
// 44.00, with S2 listed first because it appears first. With one type and value 0, that type takes
// all 37.50.
const TCasoRateio CasosRateio[] = {
    // ratio 0.3333 and share 36.66 for each item, the remainder 0.02 after the last
    {"TresItensDeUmTipo", 1000.00, 110.00, {{"S1", 333.33}, {"S1", 333.33}, {"S1", 333.34}},
     {{"100000001", 1000.00, 110.00}}},
    // types in order of first appearance; the remainder 0.01 to the type of the last item
    {"DoisTiposRestoAoUltimo", 1000.00, 100.00, {{"S1", 333.33}, {"S2", 333.33}, {"S1", 333.34}},
     {{"100000001", 666.67, 66.67}, {"100000002", 333.33, 33.33}}},
    {"DoisTiposProporcionais", 1000.00, 110.00, {{"S2", 600.00}, {"S1", 400.00}},
     {{"100000002", 600.00, 66.00}, {"100000001", 400.00, 44.00}}},
    // an invoice of value 0 has no proportion: the whole withholding goes to the type
    // updated last, and nothing is divided by zero
    {"NotaDeValorZero", 0.00, 50.00, {{"S1", 0.00}, {"S2", 0.00}},
     {{"100000001", 0.00, 0.00}, {"100000002", 0.00, 50.00}}},
    {"NotaDeValorZeroUmTipo", 0.00, 37.50, {{"S1", 0.00}}, {{"100000001", 0.00, 37.50}}},
};

void PrintTo(const TCasoRateio &c, std::ostream *os) { *os << c.Nome; }

} // namespace

// Every test starts from these companies, the counterpart and the two services; the tests then
// write only their invoices.
class TFontesServicos : public TTesteFontes
{
protected:
    void SetUp() override
    {
        TTesteFontes::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fEmpresaCompleta(1, fTxt(CnpjEmpresa)));
        // Company 7 is an establishment whose head office is company 1; the events carry company
        // 1's CNPJ as the contributor and company 7's as the establishment.
        ASSERT_TRUE(fEmpresaCompleta(7, fTxt(CnpjEstab), 1, 1));
        // Counterpart 50, in municipality 200, is the provider of the taken invoices and the
        // client of the provided ones.
        ASSERT_TRUE(fFornecedor(50, fTxt(CnpjForn)));
        // S1 and S2 are registered only under municipality 100, the companies' municipality.
        ASSERT_TRUE(fServico(100, QStringLiteral("S1"), QStringLiteral("100000001")));
        ASSERT_TRUE(fServico(100, QStringLiteral("S2"), QStringLiteral("100000002")));
    }

    // Writes the header into TabFiLiss, with numero in both Numer and Nfini, for client 50 of plan
    // 1, dated 2024-04-12. It then writes one TabFiSiss line per item, numbered from 1, and
    // returns false at the first insert that fails. A null situacao leaves the status NULL.
    static bool fNotaPrestada(int empresa, int numero, const QVariant &serie, double valor, double retido,
                              const std::vector<TItemNota> &itens, const QVariant &situacao = QVariant())
    {
        if (!fExecutar(QStringLiteral("INSERT INTO TabFiLiss (Empre_Liss, Compe_Liss, Model_Liss, Numer_Liss,"
                                      " Nfini_Liss, Serie_Liss, Dtemi_Liss, Plano_Liss, Clien_Liss, Valor_Liss,"
                                      " Inssr_Liss, Sitnf_Liss, Obser_Liss) VALUES (?, '202404', 'NS', ?, ?, ?, ?,"
                                      " 1, 50, ?, ?, ?, 'Limpeza')"),
                       {empresa, numero, numero, serie, QDate(2024, 4, 12), valor, retido, situacao}))
            return false;
        int n = 0;
        for (const TItemNota &item : itens)
            if (!fExecutar(QStringLiteral("INSERT INTO TabFiSiss (Empre_Siss, Compe_Siss, Model_Siss, Numer_Siss,"
                                          " Itens_Siss, Servi_Siss, Vlcon_Siss) VALUES (?, '202404', 'NS', ?, ?, ?, ?)"),
                           {empresa, numero, ++n, QString::fromLatin1(item.Servico), item.Valor}))
                return false;
        return true;
    }

    // Writes one taken invoice into TabFiIs56 from provider 50, dated 2024-04-05, with a single
    // service code; a null situacao leaves the status NULL, and the series defaults to A1.
    static bool fNotaTomada(int empresa, const char *numero, const char *servico, double valor, double retido,
                            const QVariant &situacao = QVariant(), const QString &serie = QStringLiteral("A1"))
    {
        return fExecutar(QStringLiteral("INSERT INTO TabFiIs56 (Empre_Is56, Compe_Is56, Plano_Is56, Forne_Is56,"
                                        " Notaf_Is56, Serie_Is56, Dtemi_Is56, Vlnot_Is56, Inssr_Is56, Servi_Is56,"
                                         " Sitnf_Is56, Obser_Is56) VALUES (?, '202404', 1, 50, ?, ?, ?, ?, ?, ?, ?,"
                                        " 'Obs')"),
                         {empresa, QString::fromLatin1(numero), serie, QDate(2024, 4, 5), valor, retido,
                          QString::fromLatin1(servico), situacao});
    }
};

class TRateioRetencao : public TFontesServicos, public ::testing::WithParamInterface<TCasoRateio>
{
};

TEST_P(TRateioRetencao, SpreadsTheInvoicesWithholdingOverItsServiceTypes)
{
    const TCasoRateio &caso = GetParam();
    // Invoice 10, series 1, from establishment 7 to client 50, with the case's items.
    ASSERT_TRUE(fNotaPrestada(7, 10, QStringLiteral("1"), caso.ValorNota, caso.Retido, caso.Itens));

    // Establishment 7, client 50, period 202404.
    const TideEstabPrest estab = T2020DAO().Obter(7, 50, QStringLiteral("202404"));
    const TideTomador &r = estab.ideTomador;

    ASSERT_EQ(r.nfs.Count(), 1);
    const TnfsCollectionItem &nota = r.nfs[0];
    ASSERT_EQ(nota.infoTpServ.Count(), static_cast<int>(caso.Esperados.size()));
    double soma = 0.0;
    for (std::size_t i = 0; i < caso.Esperados.size(); ++i) {
        const TinfoTpServCollectionItem &tipo = nota.infoTpServ[static_cast<int>(i)];
        SCOPED_TRACE(caso.Esperados[i].TpServico);
        EXPECT_EQ(tipo.tpServico, QString::fromLatin1(caso.Esperados[i].TpServico));
        EXPECT_NEAR(tipo.vlrBaseRet, caso.Esperados[i].Base, 0.001);
        EXPECT_NEAR(tipo.vlrRetencao, caso.Esperados[i].Retencao, 0.001);
        soma += tipo.vlrRetencao;
    }
    // The shares must add back to the withheld value, remainder included, so no cent is lost or
    // doubled by rounding.
    EXPECT_NEAR(soma, caso.Retido, 0.001);
    EXPECT_NEAR(r.vlrTotalBruto, caso.ValorNota, 0.001);
    EXPECT_NEAR(r.vlrTotalBaseRet, caso.ValorNota, 0.001);
    EXPECT_NEAR(r.vlrTotalRetPrinc, caso.Retido, 0.001);
    // The client's CNPJ and the establishment's own CNPJ, not the head office's.
    EXPECT_EQ(r.nrInscTomador, fTxt(CnpjForn));
    EXPECT_EQ(estab.nrInscEstabPrest, fTxt(CnpjEstab));
}

INSTANTIATE_TEST_SUITE_P(Casos, TRateioRetencao, ::testing::ValuesIn(CasosRateio),
                         [](const ::testing::TestParamInfo<TCasoRateio> &i) { return std::string(i.param.Nome); });

TEST_F(TFontesServicos, ProvidedInvoicesAreKeyedByNumberAndSeriesAndSkipCancelledOnes)
{
    // A blank series is keyed and written as "0"; the remainder of the first invoice
    // stays with it when the second starts; status '4' is left out, no status kept.
    ASSERT_TRUE(fNotaPrestada(7, 20, QVariant(), 1000.00, 110.00, {{"S1", 333.33}, {"S1", 333.33}, {"S1", 333.34}}));
    ASSERT_TRUE(fNotaPrestada(7, 21, QStringLiteral("B"), 500.00, 55.00, {{"S2", 500.00}}));
    // Invoice 22 has status 4 and must be left out.
    ASSERT_TRUE(fNotaPrestada(7, 22, QStringLiteral("B"), 900.00, 99.00, {{"S2", 900.00}}, QStringLiteral("4")));

    const TideEstabPrest estab = T2020DAO().Obter(7, 50, QStringLiteral("202404"));
    const TideTomador &r = estab.ideTomador;

    // Only invoices 20 and 21 remain, in that order.
    ASSERT_EQ(r.nfs.Count(), 2);
    EXPECT_EQ(r.nfs[0].serie, QStringLiteral("0"));
    EXPECT_EQ(r.nfs[0].numDocto, QStringLiteral("20"));
    EXPECT_EQ(r.nfs[0].dtEmissaoNF, QDate(2024, 4, 12));
    ASSERT_EQ(r.nfs[0].infoTpServ.Count(), 1);
    EXPECT_NEAR(r.nfs[0].infoTpServ[0].vlrRetencao, 110.00, 0.001);
    EXPECT_EQ(r.nfs[1].serie, QStringLiteral("B"));
    ASSERT_EQ(r.nfs[1].infoTpServ.Count(), 1);
    EXPECT_NEAR(r.nfs[1].infoTpServ[0].vlrRetencao, 55.00, 0.001);
    // 1 000.00 + 500.00 and 110.00 + 55.00; invoice 22's 900.00 and 99.00 stay out of the totals.
    EXPECT_NEAR(r.vlrTotalBruto, 1500.00, 0.001);
    EXPECT_NEAR(r.vlrTotalRetPrinc, 165.00, 0.001);
}

TEST_F(TFontesServicos, TakenInvoicesOfOneProviderBecomeOneServiceTypeEach)
{
    ASSERT_TRUE(fNotaTomada(7, "101", "S1", 1000.00, 110.00));
    // Status 1 still counts; here only status 4 is left out.
    ASSERT_TRUE(fNotaTomada(7, "102", "S2", 2000.00, 220.00, QStringLiteral("1")));
    // A series of two spaces counts as blank.
    ASSERT_TRUE(fNotaTomada(7, "103", "S1", 500.00, 55.00, QVariant(), QStringLiteral("  ")));
    ASSERT_TRUE(fNotaTomada(7, "104", "S2", 800.00, 88.00, QStringLiteral("4")));
    ASSERT_TRUE(fNotaTomada(1, "105", "S2", 900.00, 99.00)); // another establishment

    const TideEstabObra estab = T2010DAO().Obter(7, 50, QStringLiteral("202404"));
    const TidePrestServ &r = estab.idePrestServ;

    // Invoices 101, 102 and 103 remain: 104 has status 4, and 105 belongs to company 1.
    ASSERT_EQ(r.nfs.Count(), 3);
    // The order of the invoices is not asserted, so number and type are collected and then sorted.
    QStringList vistos;
    for (int i = 0; i < r.nfs.Count(); ++i) {
        const TnfsCollectionItem &nota = r.nfs[i];
        ASSERT_EQ(nota.infoTpServ.Count(), 1);
        vistos << nota.numDocto + QLatin1Char(':') + nota.infoTpServ[0].tpServico;
        // A blank series is written as "0", as the layout asks.
        EXPECT_EQ(nota.serie, nota.numDocto == QStringLiteral("103") ? QStringLiteral("0") : QStringLiteral("A1"));
        // Each taken invoice has one service, so its whole value is that type's base.
        EXPECT_DOUBLE_EQ(nota.infoTpServ[0].vlrBaseRet, nota.vlrBruto);
        // Every invoice here withholds 11% of its value: 110.00, 220.00 and 55.00.
        EXPECT_NEAR(nota.infoTpServ[0].vlrRetencao, nota.vlrBruto * 0.11, 0.001);
    }
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("101:100000001"), QStringLiteral("102:100000002"),
                                   QStringLiteral("103:100000001")}));
    // 1 000.00 + 2 000.00 + 500.00 = 3 500.00, and 110.00 + 220.00 + 55.00 = 385.00.
    EXPECT_NEAR(r.vlrTotalBruto, 3500.00, 0.001);
    EXPECT_NEAR(r.vlrTotalBaseRet, 3500.00, 0.001);
    EXPECT_NEAR(r.vlrTotalRetPrinc, 385.00, 0.001);
    EXPECT_EQ(r.cnpjPrestador, fTxt(CnpjForn));
    EXPECT_EQ(estab.nrInscEstab, fTxt(CnpjEstab));
    EXPECT_EQ(r.indCPRB, TpindCPRB::icNaoContribuintePrevidenciariaReceitaBruta);
}

// Where the service code is looked up: the fiscal parameter LANC/45.
struct TCasoMunicipio
{
    const char *Nome;
    const char *Valor; // nullptr: parameter missing
    // True when the code must be looked up under the counterpart's municipality (200), false when
    // under the companies' municipality (100).
    bool PeloFornecedor;
};

class TMunicipioDoServico : public TFontesServicos, public ::testing::WithParamInterface<TCasoMunicipio>
{
};

TEST_P(TMunicipioDoServico, LooksTheServiceCodeUpUnderTheMunicipalityTheParameterNames)
{
    // S3 is only known in the provider's municipality (200), with another Reinf code.
    ASSERT_TRUE(fServico(200, QStringLiteral("S3"), QStringLiteral("100000003")));
    // The same code under municipality 100 maps to another Reinf code, so the result shows which
    // municipality was used.
    ASSERT_TRUE(fServico(100, QStringLiteral("S3"), QStringLiteral("100000009")));
    // Without a value the parameter row is not written at all.
    if (GetParam().Valor) {
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiParg (Modul_Parg, Codig_Parg, Valor_Parg)"
                                             " VALUES ('LANC', '45', ?)"),
                              {QString::fromLatin1(GetParam().Valor)}));
    }
    ASSERT_TRUE(fNotaTomada(7, "301", "S3", 100.00, 11.00));
    // The same code on a provided invoice, so both DAOs are held to the same rule.
    ASSERT_TRUE(fNotaPrestada(7, 30, QStringLiteral("1"), 100.00, 11.00, {{"S3", 100.00}}));

    const QString esperado = GetParam().PeloFornecedor ? QStringLiteral("100000003") : QStringLiteral("100000009");
    const TideEstabObra tomado = T2010DAO().Obter(7, 50, QStringLiteral("202404"));
    ASSERT_EQ(tomado.idePrestServ.nfs.Count(), 1);
    EXPECT_EQ(tomado.idePrestServ.nfs[0].infoTpServ[0].tpServico, esperado);
    const TideEstabPrest prestado = T2020DAO().Obter(7, 50, QStringLiteral("202404"));
    ASSERT_EQ(prestado.ideTomador.nfs.Count(), 1);
    EXPECT_EQ(prestado.ideTomador.nfs[0].infoTpServ[0].tpServico, esperado);
}

// Only the value 2 moves the lookup to the counterpart's municipality; a missing parameter, 1, or
// a value that is not a number keeps the companies' municipality.
const TCasoMunicipio CasosMunicipio[] = {
    {"SemParametro", nullptr, false},
    {"Um", "1", false},
    {"Dois", "2", true},
    {"NaoNumerico", "X", false},
};

INSTANTIATE_TEST_SUITE_P(Casos, TMunicipioDoServico, ::testing::ValuesIn(CasosMunicipio),
                         [](const ::testing::TestParamInfo<TCasoMunicipio> &i) { return std::string(i.param.Nome); });

TEST_F(TFontesServicos, FilledServiceEventsPassTheLayoutsSchemaAndSignature)
{
    ASSERT_TRUE(fNotaTomada(7, "101", "S1", 1000.00, 110.00));
    ASSERT_TRUE(fNotaTomada(7, "102", "S2", 2000.00, 220.00));
    ASSERT_TRUE(fNotaPrestada(7, 10, QStringLiteral("1"), 1000.00, 110.00,
                              {{"S1", 333.33}, {"S1", 333.33}, {"S1", 333.34}}));

    // The staged row's own period (202404) gives the invoices; perApur follows the work
    // period (202405). The row is of company 1 for its establishment 7.
    const TArrExportacao linhas{fLinha(1, 7, 50, QStringLiteral("202404"))};
    auto reinf = fComponente();
    // Both exporters fill one component, the 2010 event first and the 2020 event second.
    ASSERT_TRUE(TExportacaoTab2010().fAddDadosTab2010(*reinf, linhas));
    ASSERT_TRUE(TExportacaoTab2020().fAddDadosTab2020(*reinf, linhas));

    TevtServTom &tom = reinf->Eventos().ReinfEventos.R2010[0].evtServTom();
    EXPECT_EQ(tom.ideEvento.perApur, QStringLiteral("2024-05"));
    // Ambie 2 from fLinha gives restricted production with real data.
    EXPECT_EQ(tom.ideEvento.TpAmb, TtpAmb::taProducaoRestritaDadosReais);
    EXPECT_EQ(tom.ideContri.NrInsc, fTxt(CnpjEmpresa));
    EXPECT_EQ(tom.infoServTom.ideEstabObra.nrInscEstab, fTxt(CnpjEstab));
    // The two taken invoices, 101 and 102.
    EXPECT_EQ(tom.infoServTom.ideEstabObra.idePrestServ.nfs.Count(), 2);
    EXPECT_EQ(tom.infoServTom.ideEstabObra.idePrestServ.indCPRB,
              TpindCPRB::icNaoContribuintePrevidenciariaReceitaBruta);
    TevtServPrest &prest = reinf->Eventos().ReinfEventos.R2020[0].evtServPrest();
    EXPECT_EQ(prest.ideContri.TpInsc, TtpInsc::tiCNPJ);
    EXPECT_EQ(prest.infoServPrest.ideEstabPrest.ideTomador.nrInscTomador, fTxt(CnpjForn));
    ASSERT_EQ(prest.infoServPrest.ideEstabPrest.ideTomador.nfs.Count(), 1);
    EXPECT_NEAR(prest.infoServPrest.ideEstabPrest.ideTomador.nfs[0].infoTpServ[0].vlrRetencao, 110.00, 0.001);

    ASSERT_NO_THROW(reinf->AssinarEventos());
    ASSERT_EQ(reinf->Eventos().Gerados.Count(), 2);
    // The second generated XML is read as the 2020 event, which was added after the 2010 one.
    const QString xml2020 = QString::fromUtf8(reinf->Eventos().Gerados[1].XML);
    // The value is written with a comma as the decimal separator and two decimals.
    EXPECT_TRUE(xml2020.contains(QStringLiteral("<vlrRetencao>110,00</vlrRetencao>"))) << xml2020.toStdString();
}

TEST_F(TFontesServicos, ACompanyTheDatabaseLacksGivesAnEventTheSchemaRefuses)
{
    // Company 99 has no row, so the event is filled with an empty contributor CNPJ. The exporter
    // still returns true, and only signing, which checks the schema, throws.
    ASSERT_TRUE(fNotaTomada(7, "101", "S1", 1000.00, 110.00));
    auto reinf = fComponente();
    ASSERT_TRUE(TExportacaoTab2010().fAddDadosTab2010(*reinf, {fLinha(99, 7, 50, QStringLiteral("202404"))}));
    EXPECT_TRUE(reinf->Eventos().ReinfEventos.R2010[0].evtServTom().ideContri.NrInsc.isEmpty());
    EXPECT_THROW(reinf->AssinarEventos(), ECvxReinfException);
}

// A batch where one row has no invoice left and another has an invoice whose service
// code is not registered: those two add no event and are refused with their reason;
// the sound row goes on with its own provider and invoices only.
TEST_F(TFontesServicos, RowsWithoutInvoicesOrWithAnUnregisteredServiceAreRefusedAndTheRestGoesOn)
{
    // Providers 51 and 52 share a CNPJ other than 50's, so a wrong provider would show in the
    // event.
    ASSERT_TRUE(fFornecedor(51, QStringLiteral("11444777000161")));
    ASSERT_TRUE(fFornecedor(52, QStringLiteral("11444777000161")));
    ASSERT_TRUE(fNotaTomada(7, "101", "S1", 1000.00, 110.00));
    // Invoice 901 of provider 52 carries S9, which is registered nowhere; its status and notes are
    // left NULL.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiIs56 (Empre_Is56, Compe_Is56, Plano_Is56, Forne_Is56,"
                                         " Notaf_Is56, Serie_Is56, Dtemi_Is56, Vlnot_Is56, Inssr_Is56, Servi_Is56)"
                                         " VALUES (7, '202404', 1, 52, '901', 'A1', '2024-04-05', 500, 55, 'S9')")));
    // Invoice 902 of the same provider carries the registered S1, yet the row is still expected to
    // be refused, since 901 is in it.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiIs56 (Empre_Is56, Compe_Is56, Plano_Is56, Forne_Is56,"
                                         " Notaf_Is56, Serie_Is56, Dtemi_Is56, Vlnot_Is56, Inssr_Is56, Servi_Is56)"
                                         " VALUES (7, '202404', 1, 52, '902', 'A1', '2024-04-06', 700, 77, 'S1')")));
    // Client 50's provided invoice makes the sound 2020 row.
    ASSERT_TRUE(fNotaPrestada(7, 10, QStringLiteral("1"), 1000.00, 110.00, {{"S1", 1000.00}}));
    // Client 53 gets invoice 40, series B, whose single item carries the unregistered S7.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn, Nocgc_Forn,"
                                         " Munic_Forn) VALUES (1, 53, 'CLIENTE', '11444777000161', 200)")));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiLiss (Empre_Liss, Compe_Liss, Model_Liss, Numer_Liss,"
                                         " Nfini_Liss, Serie_Liss, Dtemi_Liss, Plano_Liss, Clien_Liss, Valor_Liss,"
                                         " Inssr_Liss) VALUES (7, '202404', 'NS', 40, 40, 'B', '2024-04-12', 1, 53,"
                                         " 800, 88)")));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiSiss (Empre_Siss, Compe_Siss, Model_Siss, Numer_Siss,"
                                         " Itens_Siss, Servi_Siss, Vlcon_Siss) VALUES (7, '202404', 'NS', 40, 1,"
                                         " 'S7', 800)")));

    // Rows: provider/client 50 (sound), 51 (nothing left), then 52 / 53 (unregistered code).
    const TArrExportacao tomados{fLinha(1, 7, 50, QStringLiteral("202404")), fLinha(1, 7, 51, QStringLiteral("202404")),
                                 fLinha(1, 7, 52, QStringLiteral("202404"))};
    const TArrExportacao prestados{fLinha(1, 7, 50, QStringLiteral("202404")), fLinha(1, 7, 51, QStringLiteral("202404")),
                                   fLinha(1, 7, 53, QStringLiteral("202404"))};
    auto reinf = fComponente();
    // With these collectors the exporters record a refused row and go on instead of throwing.
    TLinhasRecusadas recusadas2010;
    TLinhasRecusadas recusadas2020;
    ASSERT_TRUE(TExportacaoTab2010().fAddDadosTab2010(*reinf, tomados, &recusadas2010));
    ASSERT_TRUE(TExportacaoTab2020().fAddDadosTab2020(*reinf, prestados, &recusadas2020));

    // Only row 0, counterpart 50, added an event to each list.
    ASSERT_EQ(reinf->Eventos().ReinfEventos.R2010.Count(), 1);
    ASSERT_EQ(reinf->Eventos().ReinfEventos.R2020.Count(), 1);
    const TidePrestServ &prest = reinf->Eventos().ReinfEventos.R2010[0].evtServTom().infoServTom.ideEstabObra.idePrestServ;
    // The event names provider 50's CNPJ, so nothing of 51 or 52 leaked into it.
    EXPECT_EQ(prest.cnpjPrestador, fTxt(CnpjForn));
    EXPECT_EQ(prest.nfs.Count(), 1);
    EXPECT_EQ(reinf->Eventos().ReinfEventos.R2020[0].evtServPrest().infoServPrest.ideEstabPrest.ideTomador.nrInscTomador,
              fTxt(CnpjForn));

    // Expected reasons for each event kind; Indice is the row's position in its batch, 1 for
    // counterpart 51 and 2 for 52 or 53.
    const struct
    {
        const TLinhasRecusadas &Recusadas;
        const char *SemNotas;
        const char *NaoCadastrada;
    } casos[] = {
        {recusadas2010, "Nenhuma nota fiscal encontrada para o prestador 51 do estabelecimento 7 no período 2024-04",
         "A nota fiscal 901 (série A1) tem o código de serviço S9, não cadastrado para o município 100"},
        {recusadas2020, "Nenhuma nota fiscal encontrada para o tomador 51 do estabelecimento 7 no período 2024-04",
         "A nota fiscal 40 (série B) tem o código de serviço S7, não cadastrado para o município 100"},
    };
    for (const auto &c : casos) {
        ASSERT_EQ(c.Recusadas.size(), 2);
        EXPECT_EQ(c.Recusadas[0].Indice, 1);
        ASSERT_EQ(c.Recusadas[0].Mensagens.size(), 1);
        // startsWith leaves room for more text after the reason.
        EXPECT_TRUE(c.Recusadas[0].Mensagens[0].startsWith(QString::fromUtf8(c.SemNotas))) << c.Recusadas[0].Mensagens[0].toStdString();
        EXPECT_EQ(c.Recusadas[1].Indice, 2);
        ASSERT_EQ(c.Recusadas[1].Mensagens.size(), 1);
        EXPECT_TRUE(c.Recusadas[1].Mensagens[0].startsWith(QString::fromUtf8(c.NaoCadastrada))) << c.Recusadas[1].Mensagens[0].toStdString();
    }
    // The one event of each kind that is left must still sign and pass the schema.
    ASSERT_NO_THROW(reinf->AssinarEventos());

    // Without a collector of refused rows the refusal ends the batch.
    auto outro = fComponente();
    // The same batch, whose row 51 has no invoices; the cast discards the returned flag so that
    // only the throw is checked.
    EXPECT_THROW(static_cast<void>(TExportacaoTab2010().fAddDadosTab2010(*outro, tomados)), ELinhaRecusada);
}
