/*
 * Checks the withholding events of layout 2.1.2: payments to companies, to individuals and to
 * unidentified beneficiaries, receipts, and the closing and reopening. Each event is filled
 * through shared helpers, its generated text is compared with worked expectations, and
 * SchemaEvento::fErros must return an empty string for it. fComponente picks the layout version
 * every event here needs, pIdentificar and pIdentificarEstab fill the common identification, and
 * fPagamento appends one dated payment to a nature. The last test shows that the same events throw
 * under an older layout before anything is signed.
 */
#include "ComponenteArvore.h"
#include "SchemaEvento.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/TevtBenefNId.h"
#include "reinf/documents/TevtFech.h"
#include "reinf/documents/TevtRetPF.h"
#include "reinf/documents/TevtRetPJ.h"
#include "reinf/documents/TevtRetRec.h"

#include <gtest/gtest.h>

// The withholding events as their writer produces them: worked examples with every value
// in its place, each checked against the official schema of layout 2.1.2.

namespace {

// Extracts from the first de through the first ate at or after it, tags included, or returns a
// null QString when either is missing.
QString fEntre(const QString &texto, const QString &de, const QString &ate)
{
    const qsizetype a = texto.indexOf(de);
    const qsizetype b = a < 0 ? -1 : texto.indexOf(ate, a);
    return (a < 0 || b < 0) ? QString() : texto.mid(a, b + ate.size() - a);
}

// The family is refused below version 2.1.2, so each test starts from a component already set to
// it; the last test overrides the version to show that refusal.
TComponenteArvore fComponente()
{
    TComponenteArvore c;
    c.Versao = TVersaoReinf::v2_01_02;
    return c;
}

// A template, so one helper fills every event type that has these members. The closing event,
// which has no establishment, calls this one directly.
template <typename TEvento>
void pIdentificar(TEvento &e)
{
    e.Sequencial = 7;
    e.ideEvento.perApur = QStringLiteral("2026-05");
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("Corvex 2.1");
    e.ideContri.NrInsc = QStringLiteral("11222333000181");
}

template <typename TEvento>
void pIdentificarEstab(TEvento &e)
{
    pIdentificar(e);
    e.ideEstab.nrInscEstab = QStringLiteral("11222333000262");
}

// Appends a payment to nature n and returns it, so callers can set further bases, taxes or notes
// on the same item.
TinfoPgtoRetCollectionItem &fPagamento(TidePgtoRetCollectionItem &n, QDate data, double bruto, double base, double ir)
{
    TinfoPgtoRetCollectionItem &p = n.infoPgto.Add();
    p.dtFG = data;
    p.vlrBruto = bruto;
    p.vlrBaseIR = base;
    p.vlrIR = ir;
    return p;
}

// Ends inside the still-open ideEstab, so each test appends its own body and closing tags.
// indRetif is 1 although no test sets it, and the contributor number is cut to its first eight
// digits.
const QString Cabecalho = QStringLiteral(
    "<ideEvento><indRetif>1</indRetif><perApur>2026-05</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi>"
    "<verProc>Corvex 2.1</verProc></ideEvento><ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>"
    "<ideEstab><tpInscEstab>1</tpInscEstab><nrInscEstab>11222333000262</nrInscEstab>");

} // namespace

// Two natures of one supplier: the income tax and the contributions of each day with their
// bases, and a court-decided payment marked as such.
TEST(TevtRetPJ, TwoNaturesWithTheirTaxesAndBasesPerDate)
{
    TComponenteArvore comp = fComponente();
    TevtRetPJ e(comp);
    pIdentificarEstab(e);
    e.ideBenef.cnpjBenef = QStringLiteral("45763012000106");
    // With a CNPJ present only cnpjBenef is written, so this name must not appear in the output.
    e.ideBenef.nmBenef = QStringLiteral("Not written with a CNPJ");
    TidePgtoRetCollectionItem &servicos = e.idePgto.Add();
    servicos.natRend = QStringLiteral("17099");
    TinfoPgtoRetCollectionItem &p = fPagamento(servicos, QDate(2026, 5, 10), 3000.0, 3000.0, 36.0);
    // The chained assignment sets all three bases to 3000. Each base is written right before its
    // tax, with a decimal comma and two places, so 19.5 becomes "19,50".
    p.vlrBaseCSLL = p.vlrBaseCofins = p.vlrBasePP = 3000.0;
    p.vlrCSLL = 30.0;
    p.vlrCofins = 90.0;
    p.vlrPP = 19.5;
    TinfoPgtoRetCollectionItem &judicial = fPagamento(servicos, QDate(2026, 5, 20), 500.0, 500.0, 7.5);
    judicial.indJud = QStringLiteral("S");
    // The ampersand is expected escaped as &amp; in the output.
    judicial.observ = QStringLiteral("Pagamento & acordo");
    TidePgtoRetCollectionItem &cooperativa = e.idePgto.Add();
    cooperativa.natRend = QStringLiteral("15001");
    // A base and tax of zero produce no retencoes group at all, only the date and the gross
    // amount.
    fPagamento(cooperativa, QDate(2026, 5, 31), 1000.0, 0.0, 0.0);

    ASSERT_TRUE(e.GerarXML());
    const QString xml = e.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/"
        "evt4020PagtoBeneficiarioPJ/v2_01_02\"><evtRetPJ id=\"ID1112223330000002018053114050900007\">")
        + Cabecalho))
        << qPrintable(xml);
    EXPECT_EQ(fEntre(xml, QStringLiteral("<ideBenef>"), QStringLiteral("</ideBenef>")),
              QStringLiteral(
                  "<ideBenef><cnpjBenef>45763012000106</cnpjBenef>"
                  "<idePgto><natRend>17099</natRend>"
                  "<infoPgto><dtFG>2026-05-10</dtFG><vlrBruto>3000,00</vlrBruto><retencoes>"
                  "<vlrBaseIR>3000,00</vlrBaseIR><vlrIR>36,00</vlrIR><vlrBaseCSLL>3000,00</vlrBaseCSLL>"
                  "<vlrCSLL>30,00</vlrCSLL><vlrBaseCofins>3000,00</vlrBaseCofins><vlrCofins>90,00</vlrCofins>"
                  "<vlrBasePP>3000,00</vlrBasePP><vlrPP>19,50</vlrPP></retencoes></infoPgto>"
                  "<infoPgto><dtFG>2026-05-20</dtFG><vlrBruto>500,00</vlrBruto><indJud>S</indJud>"
                  "<observ>Pagamento &amp; acordo</observ><retencoes><vlrBaseIR>500,00</vlrBaseIR>"
                  "<vlrIR>7,50</vlrIR></retencoes></infoPgto></idePgto>"
                  "<idePgto><natRend>15001</natRend><infoPgto><dtFG>2026-05-31</dtFG><vlrBruto>1000,00</vlrBruto>"
                  "</infoPgto></idePgto></ideBenef>"));
    // The document must close ideBenef, then the establishment, the event element and the root.
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</ideBenef></ideEstab></evtRetPJ></Reinf>")));
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty()) << e.Gerador.ListaDeAlertas.join(u'\n').toStdString();
    // Exactly one element, the event's own, is expected to be signed.
    EXPECT_EQ(comp.ElementosAssinados, QStringList{QStringLiteral("evtRetPJ")});
    EXPECT_EQ(comp.SchemasValidados, QStringList{QStringLiteral("/schemas/evt4020PagtoBeneficiarioPJ-v2_01_02.xsd")});
    EXPECT_EQ(SchemaEvento::fErros(xml, TReinfSchema::sch4020PagtoBeneficiarioPJ, TVersaoReinf::v2_01_02), QString());
}

// An individual: the taxable income and the tax withheld, the dividend of 2026 among them.
TEST(TevtRetPF, TheBeneficiaryByCpfOrByNameAndTheTaxableIncome)
{
    struct Caso { const char *Cpf; const char *Nome; const char *Beneficiario; };
    // A CPF takes precedence over the name: when the CPF is given the name is not written, and
    // when the CPF is empty nmBenef takes its place.
    for (const Caso &c : {Caso{"11144477735", "Maria", "<ideBenef><cpfBenef>11144477735</cpfBenef><idePgto>"},
                          Caso{"", "Maria da Silva", "<ideBenef><nmBenef>Maria da Silva</nmBenef><idePgto>"}}) {
        TComponenteArvore comp = fComponente();
        TevtRetPF e(comp);
        pIdentificarEstab(e);
        e.ideBenef.cpfBenef = QString::fromLatin1(c.Cpf);
        e.ideBenef.nmBenef = QString::fromLatin1(c.Nome);
        TidePgtoRetCollectionItem &dividendos = e.idePgto.Add();
        dividendos.natRend = QStringLiteral("12001");
        // For an individual the same fields come out under other tags: vlrBruto as vlrRendBruto
        // and vlrBaseIR as vlrRendTrib.
        fPagamento(dividendos, QDate(2026, 5, 15), 80000.0, 80000.0, 8000.0);
        ASSERT_TRUE(e.GerarXML());
        const QString xml = e.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.contains(Cabecalho + QLatin1String(c.Beneficiario)
                                 + QStringLiteral("<natRend>12001</natRend><infoPgto><dtFG>2026-05-15</dtFG>"
                                                  "<vlrRendBruto>80000,00</vlrRendBruto><vlrRendTrib>80000,00</vlrRendTrib>"
                                                  "<vlrIR>8000,00</vlrIR></infoPgto></idePgto></ideBenef></ideEstab>"
                                                  "</evtRetPF></Reinf>")))
            << qPrintable(xml);
        EXPECT_EQ(SchemaEvento::fErros(xml, TReinfSchema::sch4010PagtoBeneficiarioPF, TVersaoReinf::v2_01_02), QString());
    }
}

// Beneficiaries not identified: the natures straight under the establishment, the net
// amount, the base and the description of each payment.
TEST(TevtBenefNId, NaturesUnderTheEstablishmentWithTheirDescriptions)
{
    TComponenteArvore comp = fComponente();
    TevtBenefNId e(comp);
    pIdentificarEstab(e);
    TidePgtoRetCollectionItem &n = e.idePgto.Add();
    n.natRend = QStringLiteral("19009");
    // Here vlrBruto is written as vlrLiq and observ as descr, and the nature sits in ideNat
    // directly under the establishment.
    TinfoPgtoRetCollectionItem &p = fPagamento(n, QDate(2026, 5, 3), 650.0, 1000.0, 350.0);
    p.observ = QStringLiteral("Pagamento sem comprovante");
    ASSERT_TRUE(e.GerarXML());
    const QString xml = e.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.endsWith(Cabecalho + QStringLiteral(
        "<ideNat><natRend>19009</natRend><infoPgto><dtFG>2026-05-03</dtFG><vlrLiq>650,00</vlrLiq>"
        "<vlrBaseIR>1000,00</vlrBaseIR><vlrIR>350,00</vlrIR><descr>Pagamento sem comprovante</descr></infoPgto>"
        "</ideNat></ideEstab></evtBenefNId></Reinf>")))
        << qPrintable(xml);
    EXPECT_EQ(SchemaEvento::fErros(xml, TReinfSchema::sch4040PagtoBenefNaoIdentificado, TVersaoReinf::v2_01_02),
              QString());

    // The layout takes three natures and 31 payments of one nature: more is warned.
    for (int i = 0; i < 31; ++i)
        fPagamento(n, QDate(2026, 5, 4), 1.0, 1.0, 0.0).observ = QStringLiteral("x");
    // Nature n now holds 32 payments, one past 31, and these three new natures bring the count to
    // four, one past three; each excess adds one warning, which gives the two expected.
    for (int i = 0; i < 3; ++i) {
        TidePgtoRetCollectionItem &outra = e.idePgto.Add();
        outra.natRend = QStringLiteral("19001");
        fPagamento(outra, QDate(2026, 5, 4), 1.0, 1.0, 0.0).observ = QStringLiteral("x");
    }
    ASSERT_TRUE(e.GerarXML());
    EXPECT_EQ(e.Gerador.ListaDeAlertas.size(), 2) << e.Gerador.ListaDeAlertas.join(u'\n').toStdString();
}

// Tax withheld on receipts: the paying source and the receipts, every amount written.
TEST(TevtRetRec, ThePayingSourceAndItsReceipts)
{
    TComponenteArvore comp = fComponente();
    TevtRetRec e(comp);
    pIdentificarEstab(e);
    e.ideFont.cnpjFont = QStringLiteral("45763012000106");
    TidePgtoRetCollectionItem &n = e.idePgto.Add();
    n.natRend = QStringLiteral("20001");
    // Under ideFont the nature becomes ideRend and each payment becomes infoRec, with the gross
    // amount, base and tax all written.
    fPagamento(n, QDate(2026, 5, 8), 10000.0, 10000.0, 150.0);
    ASSERT_TRUE(e.GerarXML());
    const QString xml = e.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.endsWith(Cabecalho + QStringLiteral(
        "<ideFont><cnpjFont>45763012000106</cnpjFont><ideRend><natRend>20001</natRend><infoRec>"
        "<dtFG>2026-05-08</dtFG><vlrBruto>10000,00</vlrBruto><vlrBaseIR>10000,00</vlrBaseIR><vlrIR>150,00</vlrIR>"
        "</infoRec></ideRend></ideFont></ideEstab></evtRetRec></Reinf>")))
        << qPrintable(xml);
    EXPECT_EQ(SchemaEvento::fErros(xml, TReinfSchema::sch4080RetencaoRecebimento, TVersaoReinf::v2_01_02), QString());
}

// The closing and the reopening of the family: no indRetif, the responsible person when named.
TEST(TevtFech, ClosingAndReopening)
{
    // The reopening case leaves the name empty while the CPF stays set, which shows the
    // responsible person is dropped whenever there is no name.
    struct Caso { TfechRet Fech; const char *Nome; const char *Corpo; };
    for (const Caso &c : {Caso{TfechRet::frFechamento, "Ana Souza",
                               "<ideRespInf><nmResp>Ana Souza</nmResp><cpfResp>11144477735</cpfResp></ideRespInf>"
                               "<infoFech><fechRet>0</fechRet></infoFech>"},
                          Caso{TfechRet::frReabertura, "", "<infoFech><fechRet>1</fechRet></infoFech>"}}) {
        TComponenteArvore comp = fComponente();
        TevtFech e(comp);
        pIdentificar(e);
        e.ideRespInf.nmResp = QString::fromLatin1(c.Nome);
        e.ideRespInf.cpfResp = QStringLiteral("11144477735");
        e.fechRet = c.Fech;
        ASSERT_TRUE(e.GerarXML());
        const QString xml = e.Gerador.ArquivoFormatoXML;
        // Neither indRetif nor ideEstab appears, and the contributor block is followed directly by
        // the body.
        EXPECT_TRUE(xml.endsWith(QStringLiteral(
            "<evtFech id=\"ID1112223330000002018053114050900007\"><ideEvento><perApur>2026-05</perApur><tpAmb>2</tpAmb>"
            "<procEmi>1</procEmi><verProc>Corvex 2.1</verProc></ideEvento><ideContri><tpInsc>1</tpInsc>"
            "<nrInsc>11222333</nrInsc></ideContri>") + QLatin1String(c.Corpo) + QStringLiteral("</evtFech></Reinf>")))
            << qPrintable(xml);
        EXPECT_EQ(SchemaEvento::fErros(xml, TReinfSchema::sch4099FechamentoDirf, TVersaoReinf::v2_01_02), QString());
    }
}

// The family exists only from layout 2.1.2: an older layout is refused with a message,
// nothing signed.
TEST(TevtRetencao, AnOlderLayoutIsRefusedBeforeSigning)
{
    for (TVersaoReinf versao : {TVersaoReinf::v1_03_00, TVersaoReinf::v1_03_02}) {
        TComponenteArvore comp = fComponente();
        comp.Versao = versao;
        TevtRetPJ pj(comp);
        pIdentificarEstab(pj);
        TevtFech fech(comp);
        pIdentificar(fech);
        // Both events share comp, and the initializer list needs a single pointer type, hence the
        // casts to TReinfEvento*.
        for (TReinfEvento *e : {static_cast<TReinfEvento *>(&pj), static_cast<TReinfEvento *>(&fech)}) {
            try {
                // The result is discarded because only whether GerarXML throws matters; reaching
                // the next line fails the test.
                static_cast<void>(e->GerarXML());
                ADD_FAILURE() << "accepted on " << fVersaoReinfParaStr(versao).toStdString();
            } catch (const ECvxReinfException &erro) {
                EXPECT_TRUE(erro.Mensagem().contains(QStringLiteral("existe apenas a partir do leiaute 2.1.2")))
                    << erro.Mensagem().toStdString();
            }
        }
        // The refusal comes before signing, so nothing may be recorded as signed for either event.
        EXPECT_TRUE(comp.ElementosAssinados.isEmpty());
    }
}
