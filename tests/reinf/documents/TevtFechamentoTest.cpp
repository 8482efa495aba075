/*
 * Checks the XML written by the period-closing, period-reopening and exclusion events. Each test
 * builds the event on a fresh TComponenteArvore, fills its fields, calls GerarXML and compares
 * Gerador.ArquivoFormatoXML with literal expected text. Helpers in the anonymous namespace fill
 * the shared identification, and fEntre cuts one element out of a generated document so that only
 * that part is compared. Most tests loop over a small table of cases and build a new component and
 * event for each case, so warnings and recorded schemas never carry over from one case to the
 * next.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/TevtExclusao.h"
#include "reinf/documents/TevtFechaEvPer.h"
#include "reinf/documents/TevtReabreEvPer.h"

#include <gtest/gtest.h>

namespace {

// Returns the text from the first occurrence of de through the end of the first ate found at or
// after it, both included, or a null QString when either is missing. For "x<a>1</a>y" with "<a>"
// and "</a>", a is 1, b is 5 and the length is 5 + 4 - 1 = 8, which gives "<a>1</a>".
QString fEntre(const QString &texto, const QString &de, const QString &ate)
{
    const qsizetype a = texto.indexOf(de);
    const qsizetype b = a < 0 ? -1 : texto.indexOf(ate, a);
    return (a < 0 || b < 0) ? QString() : texto.mid(a, b + ate.size() - a);
}

// Fills every identification field the closing-family tests rely on. The receipt is stored even
// for an original, so the tests can show that it is dropped from the output unless the event is
// rectifying.
void pIdentificar(TIdeEvento2 &ide, TIndRetificacao indRetif, const char *recibo)
{
    ide.indRetif = indRetif;
    ide.NrRecibo = QString::fromLatin1(recibo);
    ide.perApur = QStringLiteral("2018-05");
    ide.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    ide.ProcEmi = TprocEmi::peAplicEmpregador;
    ide.VerProc = QStringLiteral("Corvex 1.0");
}

// Closing events also need the contributor number, and the expected output carries only its first
// eight digits ("12345678" out of the fourteen given).
void pIdentificar(TevtFechaEvPer &e, TIndRetificacao indRetif, const char *recibo)
{
    pIdentificar(e.ideEvento, indRetif, recibo);
    e.ideContri.NrInsc = QStringLiteral("12345678000195");
}

} // namespace

// R-2098 and R-2099 carry the period variant without indRetif, and the receipt of the
// event they rectify only when rectifying.
TEST(TevtReabreEvPer, TheWholeDocumentInBothRectificationStates)
{
    // Both cases give the same receipt, so only the rectification indicator decides whether
    // nrRecibo appears; indRetif itself never appears in either case.
    struct Caso { TIndRetificacao Ind; const char *Recibo; const char *IdeEvento; };
    for (const Caso &c : {Caso{TIndRetificacao::trOriginal, "1.2.3", "<ideEvento><perApur>2018-05</perApur>"},
                          Caso{TIndRetificacao::trRetificacao, "1.2.3",
                               "<ideEvento><nrRecibo>1.2.3</nrRecibo><perApur>2018-05</perApur>"}}) {
        TComponenteArvore comp;
        TevtReabreEvPer e(comp);
        e.Sequencial = 3;
        e.ideContri.NrInsc = QStringLiteral("12345678000195");
        pIdentificar(e.ideEvento, c.Ind, c.Recibo);
        ASSERT_TRUE(e.GerarXML());
        EXPECT_EQ(e.Gerador.ArquivoFormatoXML,
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/"
                                 "schemas/evtReabreEvPer/v1_03_02\"><evtReabreEvPer id=\"ID1123456780000002018053114050900003\">")
                      + QLatin1String(c.IdeEvento)
                      + QStringLiteral("<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Corvex 1.0</verProc></ideEvento>"
                                       "<ideContri><tpInsc>1</tpInsc><nrInsc>12345678</nrInsc></ideContri>"
                                       "</evtReabreEvPer></Reinf>"));
        // Exactly one schema path must be recorded, so generation validates once, against this
        // event's own schema.
        EXPECT_EQ(comp.SchemasValidados, QStringList{QStringLiteral("/schemas/evtReabreEvPer-v1_03_02.xsd")});
    }
}

TEST(TevtFechaEvPer, TheResponsiblePersonIsWrittenOnlyWithNameAndCpf)
{
    struct Caso { const char *Nome; const char *Cpf; const char *Telefone; const char *Grupo; };
    // The group is expected only when both name and CPF are non-blank. A blank or whitespace-only
    // name or CPF drops the whole group whatever the telephone holds, and the telephone appears
    // inside the group only when it is given.
    for (const Caso &c : {Caso{"Ana", "12345678909", "", "<ideRespInf><nmResp>Ana</nmResp><cpfResp>12345678909</cpfResp>"
                                                         "</ideRespInf>"},
                          Caso{"Ana", "12345678909", "1133334444",
                               "<ideRespInf><nmResp>Ana</nmResp><cpfResp>12345678909</cpfResp>"
                               "<telefone>1133334444</telefone></ideRespInf>"},
                          Caso{"Ana", "", "1133334444", nullptr}, Caso{"", "12345678909", "", nullptr},
                          Caso{"  ", "12345678909", "", nullptr}, Caso{"Ana", " ", "", nullptr}}) {
        TComponenteArvore comp;
        TevtFechaEvPer e(comp);
        pIdentificar(e, TIndRetificacao::trOriginal, "");
        e.ideRespInf.nmResp = QString::fromLatin1(c.Nome);
        e.ideRespInf.cpfResp = QString::fromLatin1(c.Cpf);
        e.ideRespInf.telefone = QString::fromLatin1(c.Telefone);
        ASSERT_TRUE(e.GerarXML());
        const QString xml = e.Gerador.ArquivoFormatoXML;
        // A null Grupo makes the expectation the two tags side by side, which proves the group is
        // absent rather than written empty.
        const QString esperado = QStringLiteral("</ideContri>") + (c.Grupo ? QLatin1String(c.Grupo) : QLatin1String())
                                 + QStringLiteral("<infoFech>");
        EXPECT_TRUE(xml.contains(esperado)) << "'" << c.Nome << "' '" << c.Cpf << "'\n" << qPrintable(xml);
        // Leaving the group out is silent: no case, not even one with a missing name or CPF, may
        // add a warning.
        EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty()) << e.Gerador.ListaDeAlertas.join(u'\n').toStdString();
    }
}

TEST(TevtFechaEvPer, ClosingFlagsAndTheFirstMonthWithoutMovement)
{
    struct Caso { bool Altera; const char *Competencia; const char *InfoFech; };
    // The first case keeps every flag at its default and leaves compSemMovto empty, so all seven
    // flags are expected as S and compSemMovto is left out.
    for (const Caso &c : {Caso{false, "", "<infoFech><evtServTm>S</evtServTm><evtServPr>S</evtServPr>"
                                          "<evtAssDespRec>S</evtAssDespRec><evtAssDespRep>S</evtAssDespRep>"
                                          "<evtComProd>S</evtComProd><evtCPRB>S</evtCPRB><evtPgtos>S</evtPgtos></infoFech>"},
                          Caso{true, "2018-07", "<infoFech><evtServTm>N</evtServTm><evtServPr>S</evtServPr>"
                                                "<evtAssDespRec>N</evtAssDespRec><evtAssDespRep>S</evtAssDespRep>"
                                                "<evtComProd>N</evtComProd><evtCPRB>S</evtCPRB><evtPgtos>N</evtPgtos>"
                                                "<compSemMovto>2018-07</compSemMovto></infoFech>"}}) {
        TComponenteArvore comp;
        TevtFechaEvPer e(comp);
        pIdentificar(e, TIndRetificacao::trOriginal, "");
        if (c.Altera) {
            // Four of the seven flags are set to N to show that each flag follows its own field.
            // compSemMovto is expected last inside infoFech once it has a value.
            e.infoFech.evtServTm = e.infoFech.evtAssDespRec = e.infoFech.evtComProd = e.infoFech.evtPgtos =
                TtpSimNao::tpNao;
        }
        e.infoFech.compSemMovto = QString::fromLatin1(c.Competencia);
        ASSERT_TRUE(e.GerarXML());
        EXPECT_TRUE(e.Gerador.ArquivoFormatoXML.endsWith(QLatin1String(c.InfoFech) + QStringLiteral("</evtFechaEvPer></Reinf>")))
            << qPrintable(e.Gerador.ArquivoFormatoXML);
        // Neither case fills the responsible person, so that group must be absent.
        EXPECT_FALSE(e.Gerador.ArquivoFormatoXML.contains(QStringLiteral("ideRespInf")));
    }
}

TEST(TevtFechaEvPer, ARectificationCarriesTheReceiptButNeverIndRetif)
{
    TComponenteArvore comp;
    TevtFechaEvPer e(comp);
    pIdentificar(e, TIndRetificacao::trRetificacao, "1-00-1234-1234-1234");
    ASSERT_TRUE(e.GerarXML());
    const QString xml = e.Gerador.ArquivoFormatoXML;
    // The namespace names the schema evtFechamento while the element is evtFechaEvPer, and the
    // recorded schema path follows the namespace name.
    EXPECT_TRUE(xml.contains(QStringLiteral("evtFechamento/v1_03_02\"><evtFechaEvPer id=\"")));
    EXPECT_EQ(fEntre(xml, QStringLiteral("<ideEvento>"), QStringLiteral("</ideEvento>")),
              QStringLiteral("<ideEvento><nrRecibo>1-00-1234-1234-1234</nrRecibo><perApur>2018-05</perApur>"
                             "<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Corvex 1.0</verProc></ideEvento>"));
    EXPECT_EQ(comp.SchemasValidados, QStringList{QStringLiteral("/schemas/evtFechamento-v1_03_02.xsd")});
}

TEST(TevtExclusao, ThePeriodOfTheExcludedEventIsWrittenWholeAndWarnedWhenShort)
{
    struct Caso { const char *perApur; const char *Alerta; };
    // Periods of seven and ten characters pass silently. Six and eleven are still written exactly
    // as given, but each adds one warning naming the bound it crosses and the value.
    for (const Caso &c : {Caso{"2018-05", nullptr}, Caso{"2018-05-31", nullptr},
                          Caso{"2018-5", "/perApur() - Tamanho menor que o mínimo permitido [2018-5]."},
                          Caso{"2018-05-31X", "/perApur() - Tamanho maior que o máximo permitido [2018-05-31X]."}}) {
        TComponenteArvore comp;
        TevtExclusao e(comp);
        // Only these fields are set; indRetif, the environment and the other identification fields
        // keep their defaults, which this test does not check.
        e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
        e.ideContri.NrInsc = QStringLiteral("12345678000195");
        e.infoExclusao.tpEvento = QStringLiteral("R-2010");
        e.infoExclusao.nrRecEvt = QStringLiteral("1-00-1234-1234-1234");
        e.infoExclusao.perApur = QString::fromLatin1(c.perApur);
        ASSERT_TRUE(e.GerarXML());
        EXPECT_TRUE(e.Gerador.ArquivoFormatoXML.endsWith(
            QStringLiteral("<infoExclusao><tpEvento>R-2010</tpEvento><nrRecEvt>1-00-1234-1234-1234</nrRecEvt><perApur>")
            + QLatin1String(c.perApur) + QStringLiteral("</perApur></infoExclusao></evtExclusao></Reinf>")));
        // Cases with no expected alert need an empty list. The others need exactly one alert whose
        // tail matches, because this test does not fix the start of the message.
        if (!c.Alerta) {
            EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty()) << c.perApur;
            continue;
        }
        ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1) << c.perApur;
        EXPECT_TRUE(e.Gerador.ListaDeAlertas[0].endsWith(QString::fromUtf8(c.Alerta)))
            << e.Gerador.ListaDeAlertas[0].toStdString();
    }
}
