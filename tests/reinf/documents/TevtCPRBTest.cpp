/*
 * Checks the XML that TevtCPRB generates for CPRB totals. A small holder builds the event on a
 * TComponenteArvore, and each test fills in the establishment, generates, and then compares the
 * text, the alerts or the schema used. Amounts are written with a comma and two decimals, and list
 * entries keep the order they were added in. A zero vlrCPRBSuspTotal is left out, while zero
 * amounts inside activities are written. Lists longer than their limits are still written in full
 * but raise one alert each, and an adjustment code outside its table stops generation with
 * EConversaoReinf.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/EConversaoReinf.h"
#include "reinf/documents/TevtCPRB.h"

#include <gtest/gtest.h>

namespace {

struct TCPRB
{
    // C is declared before E, so it is constructed first and is ready when E takes it in its
    // constructor.
    TComponenteArvore C;
    TevtCPRB E{C};
    TideEstab &Estab() { return E.infoCPRB.ideEstab; }
    // Expects GerarXML to succeed and returns the text left in the generator.
    QString fGerar()
    {
        EXPECT_TRUE(E.GerarXML());
        return E.Gerador.ArquivoFormatoXML;
    }
};

} // namespace

TEST(TevtCPRB, AnEstablishmentWithoutActivitiesHasItsTotalsOnly)
{
    for (double suspenso : {0.0, 7.5}) {
        TCPRB r;
        r.Estab().nrInscEstab = QStringLiteral("12345678000276");
        r.Estab().vlrRecBrutaTotal = 150000.0;
        r.Estab().vlrCPApurTotal = 4500.0;
        // A value of 0 leaves out vlrCPRBSuspTotal, while 7.5 writes it as 7,50.
        r.Estab().vlrCPRBSuspTotal = suspenso;
        // tpInscEstab is never set here, yet it comes out as 1.
        const QString esperado =
            QStringLiteral("<infoCPRB><ideEstab><tpInscEstab>1</tpInscEstab><nrInscEstab>12345678000276</nrInscEstab>"
                           "<vlrRecBrutaTotal>150000,00</vlrRecBrutaTotal><vlrCPApurTotal>4500,00</vlrCPApurTotal>")
            + (suspenso > 0 ? QStringLiteral("<vlrCPRBSuspTotal>7,50</vlrCPRBSuspTotal>") : QString())
            + QStringLiteral("</ideEstab></infoCPRB></evtCPRB></Reinf>");
        EXPECT_TRUE(r.fGerar().endsWith(esperado)) << qPrintable(r.E.Gerador.ArquivoFormatoXML);
    }
}

TEST(TevtCPRB, ActivitiesWithAdjustmentsAndProcessesInOrder)
{
    TCPRB r;
    // The version picks the namespace and the schema path checked at the end.
    r.C.Versao = TVersaoReinf::v1_03_00;
    r.E.ideEvento.perApur = QStringLiteral("2018-05");
    r.E.ideContri.NrInsc = QStringLiteral("12345678000195");
    TtipoCodCollectionItem &cod = r.Estab().tipoCod.Add();
    cod.codAtivEcon = QStringLiteral("12345678");
    cod.vlrRecBrutaAtiv = 1000.0;
    cod.vlrBcCPRB = 1000.0;
    auto &a1 = cod.tipoAjuste.Add();
    a1.tpAjuste = TtpAjuste::taAcrescimo;
    a1.codAjuste = TcodAjuste::caOutras;
    a1.vlrAjuste = 10.0;
    // The accent is dropped on output, so período is written as periodo.
    a1.descAjuste = QStringLiteral("Ajuste de período");
    a1.dtAjuste = QStringLiteral("2018-04");
    // The second adjustment leaves tpAjuste and vlrAjuste unset; they are written as 0 and 0,00.
    auto &a2 = cod.tipoAjuste.Add();
    a2.codAjuste = TcodAjuste::caRegimeCaixa;
    a2.descAjuste = QStringLiteral("Caixa");
    a2.dtAjuste = QStringLiteral("2018-05");
    auto &p1 = cod.infoProc.Add();
    p1.tpProc = TtpProc::tpJudicial;
    p1.nrProc = QStringLiteral("5001234");
    p1.vlrCPRBSusp = 2.5;
    // The second process leaves tpProc and vlrCPRBSusp unset; they come out as 1 and 0,00, with
    // codSusp placed after nrProc.
    auto &p2 = cod.infoProc.Add();
    p2.nrProc = QStringLiteral("77");
    p2.codSusp = QStringLiteral("0000001");
    // A second activity with only its code, so the expected text must run on into the next
    // tipoCod.
    r.Estab().tipoCod.Add().codAtivEcon = QStringLiteral("87654321");

    const QString xml = r.fGerar();
    EXPECT_TRUE(xml.contains(QStringLiteral("evtInfoCPRB/v1_03_00\"><evtCPRB id=\"ID11234567800000020180531140509")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<tipoCod><codAtivEcon>12345678</codAtivEcon><vlrRecBrutaAtiv>1000,00</vlrRecBrutaAtiv>"
        "<vlrExcRecBruta>0,00</vlrExcRecBruta><vlrAdicRecBruta>0,00</vlrAdicRecBruta><vlrBcCPRB>1000,00</vlrBcCPRB>"
        "<tipoAjuste><tpAjuste>1</tpAjuste><codAjuste>11</codAjuste><vlrAjuste>10,00</vlrAjuste>"
        "<descAjuste>Ajuste de periodo</descAjuste><dtAjuste>2018-04</dtAjuste></tipoAjuste>"
        "<tipoAjuste><tpAjuste>0</tpAjuste><codAjuste>1</codAjuste><vlrAjuste>0,00</vlrAjuste>"
        "<descAjuste>Caixa</descAjuste><dtAjuste>2018-05</dtAjuste></tipoAjuste>"
        "<infoProc><tpProc>2</tpProc><nrProc>5001234</nrProc><vlrCPRBSusp>2,50</vlrCPRBSusp></infoProc>"
        "<infoProc><tpProc>1</tpProc><nrProc>77</nrProc><codSusp>0000001</codSusp><vlrCPRBSusp>0,00</vlrCPRBSusp></infoProc>"
        "</tipoCod><tipoCod><codAtivEcon>87654321</codAtivEcon>")))
        << qPrintable(xml);
    EXPECT_FALSE(xml.contains(QStringLiteral("vlrCPRBapur")));
    // Generation validates against exactly one schema, the one for 1_03_00.
    EXPECT_EQ(r.C.SchemasValidados, QStringList{QStringLiteral("/schemas/evtInfoCPRB-v1_03_00.xsd")});
}

TEST(TevtCPRB, ListsLongerThanTheLayoutAllowsAreWarnedOnce)
{
    struct Caso { int Codigos; int Ajustes; int Processos; const char *Tag; const char *Aviso; };
    // Each of the first three cases goes one past a single limit (999 activities, 999 adjustments
    // or 50 processes). The last case sits on every limit and must raise no alert.
    for (const Caso &c : {Caso{1000, 0, 0, "/tipoCod(Lista de Tipos de Códigos de Atividade)", "Máximo 999."},
                          Caso{1, 1000, 0, "/tipoAjuste(Lista de Tipos de Ajustes)", "Máximo 999."},
                          Caso{1, 0, 51, "/infoProc(Lista de Informações de Processos)", "Máximo 50."},
                          Caso{999, 999, 50, nullptr, nullptr}}) {
        TCPRB r;
        for (int i = 0; i < c.Codigos; ++i)
            r.Estab().tipoCod.Add().codAtivEcon = QStringLiteral("1");
        // All adjustments and processes go to the first activity.
        for (int i = 0; i < c.Ajustes; ++i)
            r.Estab().tipoCod[0].tipoAjuste.Add().descAjuste = QStringLiteral("x");
        for (int i = 0; i < c.Processos; ++i)
            r.Estab().tipoCod[0].infoProc.Add().nrProc = QStringLiteral("1");
        const QString xml = r.fGerar();
        // Over-long lists are still written in full; the only sign of the overflow is an alert.
        EXPECT_EQ(xml.count(QStringLiteral("<tipoCod>")), c.Codigos);
        EXPECT_EQ(xml.count(QStringLiteral("<tipoAjuste>")), c.Ajustes);
        EXPECT_EQ(xml.count(QStringLiteral("<infoProc>")), c.Processos);
        QStringList avisos;
        // Only alerts about occurrence counts are collected, so any other alert does not affect
        // the count.
        for (const QString &linha : r.E.Gerador.ListaDeAlertas)
            if (linha.contains(QStringLiteral("ocorrências")))
                avisos << linha;
        if (!c.Tag) {
            EXPECT_TRUE(avisos.isEmpty());
            continue;
        }
        // There is one alert per overflowing list; it names the tag path and ends with the limit.
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].contains(QString::fromUtf8(c.Tag))) << avisos[0].toStdString();
        EXPECT_TRUE(avisos[0].endsWith(QString::fromUtf8(c.Aviso))) << avisos[0].toStdString();
    }
}

TEST(TevtCPRB, AnAdjustmentCodeOutsideItsTableStopsGeneration)
{
    TCPRB r;
    // 11 lies outside the TcodAjuste table, so converting it throws and no XML is returned.
    r.Estab().tipoCod.Add().tipoAjuste.Add().codAjuste = static_cast<TcodAjuste>(11);
    EXPECT_THROW(r.fGerar(), EConversaoReinf);
}
