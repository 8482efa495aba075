/*
 * Checks the XML written for the R-2010 and R-2020 service events, and the warnings and errors
 * raised while writing it. TEventoServicos lets one parameterized suite drive either event. Each
 * test calls the factory from GetParam for a new event, fills the totals group returned by Totais,
 * calls fGerar and searches the generated text for expected fragments. fNota adds invoices, and
 * fEntre cuts one group out of the text so a check cannot match elsewhere. Two plain tests at the
 * end cover where each event puts its site and CPRB flags and which schema is recorded.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/EConversaoReinf.h"
#include "reinf/documents/TevtServPrest.h"
#include "reinf/documents/TevtServTom.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// R-2010 and R-2020 write the same invoices, service types and processes; every case
// below runs against both, through the group that holds the lists in each.
class TEventoServicos
{
public:
    virtual ~TEventoServicos() = default;
    virtual TReinfEvento &Evento() = 0;
    virtual TIdeEvento2 &ideEvento() = 0;
    virtual TTotaisServicos &Totais() = 0;
    virtual const char *Grupo() const = 0;

    // Runs generation and returns the text even when GerarXML reports failure, so the caller's
    // fragment checks still run and print what was produced; a thrown exception passes straight
    // through to the caller.
    QString fGerar()
    {
        EXPECT_TRUE(Evento().GerarXML());
        return Evento().Gerador.ArquivoFormatoXML;
    }
};

class TTomados final : public TEventoServicos
{
public:
    TReinfEvento &Evento() override { return E; }
    TIdeEvento2 &ideEvento() override { return E.ideEvento; }
    // In R-2010 the totals, invoices and processes live in the provider group under the
    // establishment; Grupo gives that group's tag name so tests can find its closing tag.
    TTotaisServicos &Totais() override { return E.infoServTom.ideEstabObra.idePrestServ; }
    const char *Grupo() const override { return "idePrestServ"; }
    // C is declared before E so it is constructed first; E receives a reference to it in its
    // initializer, and swapping the two declarations would hand E an object not yet built.
    TComponenteArvore C;
    TevtServTom E{C};
};

class TPrestados final : public TEventoServicos
{
public:
    TReinfEvento &Evento() override { return E; }
    TIdeEvento2 &ideEvento() override { return E.ideEvento; }
    TTotaisServicos &Totais() override { return E.infoServPrest.ideEstabPrest.ideTomador; }
    const char *Grupo() const override { return "ideTomador"; }
    TComponenteArvore C;
    TevtServPrest E{C};
};

using TFabrica = std::unique_ptr<TEventoServicos> (*)();

// Plain functions matching TFabrica, used as test parameters; each call builds a new event, so
// every case and loop pass starts from empty lists.
std::unique_ptr<TEventoServicos> fTomados() { return std::make_unique<TTomados>(); }
std::unique_ptr<TEventoServicos> fPrestados() { return std::make_unique<TPrestados>(); }

// Appends an invoice with a fixed series and issue date and the given number and gross value, and
// returns the new item so the caller can add service types or notes to it.
TnfsCollectionItem &fNota(TTotaisServicos &t, const char *numero, double bruto)
{
    TnfsCollectionItem &nf = t.nfs.Add();
    nf.serie = QStringLiteral("A1");
    nf.numDocto = QString::fromLatin1(numero);
    nf.dtEmissaoNF = QDate(2018, 5, 3);
    nf.vlrBruto = bruto;
    return nf;
}

// Returns the text from the first de through the end of the first ate after it, both included, or
// an empty string when either is missing; for "x<g>1</g>y" with "<g>" and "</g>", a is 1, b is 5
// and the length 5 + 4 - 1 = 8 gives "<g>1</g>".
QString fEntre(const QString &texto, const QString &de, const QString &ate)
{
    const qsizetype a = texto.indexOf(de);
    const qsizetype b = texto.indexOf(ate, a);
    return (a < 0 || b < 0) ? QString() : texto.mid(a, b + ate.size() - a);
}

} // namespace

class TServicos : public ::testing::TestWithParam<TFabrica>
{
};

INSTANTIATE_TEST_SUITE_P(R2010eR2020, TServicos, ::testing::Values(&fTomados, &fPrestados),
                         [](const auto &info) { return std::string(info.index == 0 ? "R2010" : "R2020"); });

TEST_P(TServicos, TheRectifyingReceiptIsWrittenOnlyForARectification)
{
    struct Caso { TIndRetificacao Ind; const char *Recibo; const char *Esperado; };
    // An original ignores the receipt number; a rectification writes nrRecibo between indRetif and
    // perApur; a rectification with an empty receipt writes no nrRecibo element at all.
    for (const Caso &c : {Caso{TIndRetificacao::trOriginal, "1.2.3", "<ideEvento><indRetif>1</indRetif><perApur>"},
                          Caso{TIndRetificacao::trRetificacao, "1.2.3",
                               "<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.3</nrRecibo><perApur>"},
                          Caso{TIndRetificacao::trRetificacao, "", "<ideEvento><indRetif>2</indRetif><perApur>"}}) {
        auto e = GetParam()();
        e->ideEvento().indRetif = c.Ind;
        e->ideEvento().NrRecibo = QString::fromLatin1(c.Recibo);
        e->ideEvento().perApur = QStringLiteral("2018-05");
        EXPECT_TRUE(e->fGerar().contains(QLatin1String(c.Esperado))) << c.Esperado;
    }
}

TEST_P(TServicos, InvoicesKeepTheirOrderWithTheirServiceTypes)
{
    auto e = GetParam()();
    TTotaisServicos &t = e->Totais();
    // The gross total is set apart from the invoices (1000 + 0), and the expected 1234,50 shows
    // that the stored value is written rather than a sum.
    t.vlrTotalBruto = 1234.5;
    TnfsCollectionItem &nf1 = fNota(t, "101", 1000.0);
    // The expected output shows the accented letter reduced to its plain form and the double space
    // collapsed to one.
    nf1.obs = QStringLiteral("Manutenção  predial");
    TinfoTpServCollectionItem &tp1 = nf1.infoTpServ.Add();
    tp1.tpServico = QStringLiteral("100000003");
    tp1.vlrBaseRet = 1000.0;
    tp1.vlrRetencao = 110.0;
    // Only the first service type sets vlrServicos20; the second leaves it at zero and the
    // expected text has no such element for it.
    tp1.vlrServicos20 = 15.25;
    TinfoTpServCollectionItem &tp2 = nf1.infoTpServ.Add();
    tp2.tpServico = QStringLiteral("100000011");
    tp2.vlrBaseRet = 234.5;
    tp2.vlrRetencao = 25.8;
    fNota(t, "102", 0.0);

    // Numbers are written with a decimal comma and exactly two places: 234.5 becomes 234,50 and
    // 25.8 becomes 25,80.
    const QString xml = e->fGerar();
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<nfs><serie>A1</serie><numDocto>101</numDocto><dtEmissaoNF>2018-05-03</dtEmissaoNF>"
        "<vlrBruto>1000,00</vlrBruto><obs>Manutencao predial</obs>"
        "<infoTpServ><tpServico>100000003</tpServico><vlrBaseRet>1000,00</vlrBaseRet><vlrRetencao>110,00</vlrRetencao>"
        "<vlrServicos20>15,25</vlrServicos20></infoTpServ>"
        "<infoTpServ><tpServico>100000011</tpServico><vlrBaseRet>234,50</vlrBaseRet><vlrRetencao>25,80</vlrRetencao>"
        "</infoTpServ></nfs>"
        // An invoice without service types, worth nothing, still has its five fields.
        "<nfs><serie>A1</serie><numDocto>102</numDocto><dtEmissaoNF>2018-05-03</dtEmissaoNF>"
        "<vlrBruto>0,00</vlrBruto></nfs>")))
        << qPrintable(xml);
    // Optional totals at zero are left out; required ones are written as 0,00.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<vlrTotalBruto>1234,50</vlrTotalBruto><vlrTotalBaseRet>0,00</vlrTotalBaseRet><vlrTotalRetPrinc>0,00</vlrTotalRetPrinc>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("vlrTotalRetAdic")));
    EXPECT_FALSE(xml.contains(QStringLiteral("vlrRetSub")));
}

TEST_P(TServicos, ProcessLinesLeaveOutASuspensionCodeOfZero)
{
    auto e = GetParam()();
    TTotaisServicos &t = e->Totais();
    auto &p1 = t.infoProcRetPr.Add();
    // The judicial kind is written as 2; p2 never sets a kind and the expected text shows its
    // default written as 1.
    p1.tpProcRetPrinc = TtpProc::tpJudicial;
    p1.nrProcRetPrinc = QStringLiteral("00012345620184036100");
    p1.valorPrinc = 12.5;
    auto &p2 = t.infoProcRetPr.Add();
    // p2 sets no valorPrinc yet 0,00 is written, so that value is required; p1 sets no suspension
    // code and gets no codSuspPrinc element.
    p2.nrProcRetPrinc = QStringLiteral("123");
    p2.codSuspPrinc = 2;
    // The additional-process list is written after every principal one and directly before the
    // group's closing tag, which the check builds from Grupo.
    auto &a1 = t.infoProcRetAd.Add();
    a1.nrProcRetAdic = QStringLiteral("456");
    a1.codSuspAdic = 7;
    a1.valorAdic = 3.0;

    const QString xml = e->fGerar();
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infoProcRetPr><tpProcRetPrinc>2</tpProcRetPrinc><nrProcRetPrinc>00012345620184036100</nrProcRetPrinc>"
        "<valorPrinc>12,50</valorPrinc></infoProcRetPr>"
        "<infoProcRetPr><tpProcRetPrinc>1</tpProcRetPrinc><nrProcRetPrinc>123</nrProcRetPrinc>"
        "<codSuspPrinc>2</codSuspPrinc><valorPrinc>0,00</valorPrinc></infoProcRetPr>"
        "<infoProcRetAd><tpProcRetAdic>1</tpProcRetAdic><nrProcRetAdic>456</nrProcRetAdic>"
        "<codSuspAdic>7</codSuspAdic><valorAdic>3,00</valorAdic></infoProcRetAd>"
        "</")
        + QLatin1String(e->Grupo()) + QLatin1Char('>')))
        << qPrintable(xml);
}

TEST_P(TServicos, AnEventWithoutInvoicesOrProcessesStillHasItsTotals)
{
    auto e = GetParam()();
    // Only a value below the rounding step is set and nothing else is filled, so the group holds
    // nothing but totals.
    e->Totais().vlrTotalNRetAdic = 0.004;
    const QString grupo = QLatin1String(e->Grupo());
    const QString xml = e->fGerar();
    // Searching only inside the group keeps the nfs and infoProcRet checks from being met or
    // broken by text elsewhere in the event.
    const QString corpo = fEntre(xml, QLatin1Char('<') + grupo + QLatin1Char('>'), QStringLiteral("</") + grupo + QLatin1Char('>'));
    ASSERT_FALSE(corpo.isEmpty()) << qPrintable(xml);
    EXPECT_TRUE(corpo.contains(QStringLiteral("<vlrTotalBruto>0,00</vlrTotalBruto>")));
    // Rounded to two places a value can still be zero, and is then written as such.
    EXPECT_TRUE(corpo.contains(QStringLiteral("<vlrTotalNRetAdic>0,00</vlrTotalNRetAdic>")));
    EXPECT_FALSE(corpo.contains(QStringLiteral("<nfs>")));
    EXPECT_FALSE(corpo.contains(QStringLiteral("<infoProcRet")));
}

TEST_P(TServicos, ListsLongerThanTheLayoutAllowsAreWrittenWholeWithOneWarningEach)
{
    struct Caso { int Notas; int Tipos; int Processos; QStringList Avisos; };
    const QString m999 = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 999");
    const QString m9 = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 9");
    const QString m50 = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 50");
    // The first case sits exactly on each limit (999 invoices, 9 types, 50 processes) and gets no
    // warning; each other case goes one past a limit, and 51 processes goes past both the
    // principal and the additional list, giving two warnings.
    for (const Caso &c : {Caso{999, 9, 50, {}}, Caso{1000, 1, 0, {m999}}, Caso{1, 10, 0, {m9}},
                          Caso{1, 1, 51, {m50, m50}}}) {
        auto e = GetParam()();
        TTotaisServicos &t = e->Totais();
        for (int i = 0; i < c.Notas; ++i)
            fNota(t, "1", 1.0);
        // All service types are added to the first invoice, so in the 10-type case one invoice
        // holds ten.
        for (int i = 0; i < c.Tipos; ++i)
            t.nfs[0].infoTpServ.Add().tpServico = QStringLiteral("100000003");
        for (int i = 0; i < c.Processos; ++i) {
            t.infoProcRetPr.Add().nrProcRetPrinc = QStringLiteral("1");
            t.infoProcRetAd.Add().nrProcRetAdic = QStringLiteral("1");
        }
        const QString xml = e->fGerar();
        // Every item is written even past the limit; going past it only adds a warning.
        EXPECT_EQ(xml.count(QStringLiteral("<nfs>")), c.Notas);
        EXPECT_EQ(xml.count(QStringLiteral("<infoTpServ>")), c.Tipos);
        EXPECT_EQ(xml.count(QStringLiteral("<infoProcRetPr>")), c.Processos);
        QStringList avisos;
        for (const QString &linha : e->Evento().Gerador.ListaDeAlertas)
            if (linha.contains(QStringLiteral("ocorrências")))
                avisos << linha;
        ASSERT_EQ(avisos.size(), c.Avisos.size()) << avisos.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < avisos.size(); ++i)
            EXPECT_TRUE(avisos[i].endsWith(c.Avisos[i] + QLatin1Char('.'))) << avisos[i].toStdString();
        if (c.Notas > 999) {
            EXPECT_TRUE(avisos[0].contains(QStringLiteral("/nfs(Lista de Notas Fiscais)")));
        }
        if (c.Tipos > 9) {
            EXPECT_TRUE(avisos[0].contains(QStringLiteral("(Lista de Informações sobre os tipos de serviços)")));
        }
        if (c.Processos > 50) {
            EXPECT_TRUE(avisos[0].contains(QStringLiteral("/infoProcRetPr(Lista de Processos)")));
            EXPECT_TRUE(avisos[1].contains(QStringLiteral("/infoProcRetAd(Lista de Processos)")));
        }
    }
}

TEST_P(TServicos, AProcessKindOutsideItsTableStopsGeneration)
{
    auto e = GetParam()();
    // A kind cast from 5 makes generation throw EConversaoReinf, which leaves fGerar through its
    // EXPECT_TRUE before any text is returned.
    e->Totais().infoProcRetPr.Add().tpProcRetPrinc = static_cast<TtpProc>(5);
    EXPECT_THROW(e->fGerar(), EConversaoReinf);
}

TEST(TevtServTom, WritesTheSiteFlagWithTheEstablishmentAndTheCprbFlagWithTheProvider)
{
    TComponenteArvore c;
    TevtServTom e(c);
    e.ideContri.NrInsc = QStringLiteral("12345678000195");
    TideEstabObra &estab = e.infoServTom.ideEstabObra;
    estab.nrInscEstab = QStringLiteral("12345678000276");
    // indObra goes in the establishment group, written as 2 for partial construction, before the
    // provider group opens; indCPRB comes last in the provider group, after the totals, written as
    // 1.
    estab.indObra = TpindObra::ioObradeConstrucaoCivilParcial;
    estab.idePrestServ.cnpjPrestador = QStringLiteral("11222333000181");
    estab.idePrestServ.indCPRB = TpindCPRB::icContribuintePrevidenciaReceitaBruta;
    ASSERT_TRUE(e.GerarXML());
    const QString xml = e.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/"
        "evtTomadorServicos/v1_03_02\"><evtServTom id=\"ID1123456780000002018053114050")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infoServTom><ideEstabObra><tpInscEstab>1</tpInscEstab><nrInscEstab>12345678000276</nrInscEstab>"
        "<indObra>2</indObra><idePrestServ><cnpjPrestador>11222333000181</cnpjPrestador><vlrTotalBruto>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<vlrTotalRetPrinc>0,00</vlrTotalRetPrinc><indCPRB>1</indCPRB></idePrestServ></ideEstabObra></infoServTom>"
        "</evtServTom></Reinf>")));
    // After generation c lists the schema path for this event and version; exactly one entry is
    // expected.
    EXPECT_EQ(c.SchemasValidados, QStringList{QStringLiteral("/schemas/evtTomadorServicos-v1_03_02.xsd")});
}

TEST(TevtServPrest, WritesTheSiteFlagWithTheCustomerAndNoCprbFlag)
{
    TComponenteArvore c;
    c.Versao = TVersaoReinf::v1_03_00;
    TevtServPrest e(c);
    TideEstabPrest &estab = e.infoServPrest.ideEstabPrest;
    estab.nrInscEstabPrest = QStringLiteral("12345678000276");
    // A CNO inscription is written as tpInscTomador 4; in R-2020 indObra goes in the customer
    // group, written as 1 for total construction, before the totals.
    estab.ideTomador.tpInscTomador = TtpInsc::tiCNO;
    estab.ideTomador.nrInscTomador = QStringLiteral("123456789012");
    estab.ideTomador.indObra = TpindObra::ioObradeConstrucaoCivilTotal;
    ASSERT_TRUE(e.GerarXML());
    const QString xml = e.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(QStringLiteral("evtPrestadorServicos/v1_03_00\"><evtServPrest id=\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infoServPrest><ideEstabPrest><tpInscEstabPrest>1</tpInscEstabPrest><nrInscEstabPrest>12345678000276"
        "</nrInscEstabPrest><ideTomador><tpInscTomador>4</tpInscTomador><nrInscTomador>123456789012</nrInscTomador>"
        "<indObra>1</indObra><vlrTotalBruto>0,00</vlrTotalBruto>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("</ideTomador></ideEstabPrest></infoServPrest></evtServPrest></Reinf>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("indCPRB")));
    EXPECT_EQ(c.SchemasValidados, QStringList{QStringLiteral("/schemas/evtPrestadorServicos-v1_03_00.xsd")});
}
