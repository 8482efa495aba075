/*
 * Checks the XML written for the R-1070 process-table event. pPreencher fills one judicial process
 * with a suspension and court data. fProcesso generates the event and returns only its
 * infoProcesso group, which each test compares with expected text. A parameterized suite checks
 * the group each operation mode writes; plain tests cover administrative processes, the padding of
 * codes and the warning past 50 suspensions.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/TevtTabProcesso.h"

#include <gtest/gtest.h>

namespace {

QString fEntre(const QString &texto, const QString &de, const QString &ate)
{
    const qsizetype a = texto.indexOf(de);
    // b is searched only when de was found, so a missing start gives -1 without a second search.
    const qsizetype b = a < 0 ? -1 : texto.indexOf(ate, a);
    return (a < 0 || b < 0) ? QString() : texto.mid(a, b + ate.size() - a);
}

// Adds a suspension whose fixed status is written as 92 and deposit flag as N, as Conteudo shows;
// only the code varies.
TinfoSuspCollectionItem &fSuspensao(TideProcesso &p, const QString &codSusp)
{
    TinfoSuspCollectionItem &s = p.infoSusp.Add();
    s.codSusp = codSusp;
    s.indSusp = TindSusp::siSemSuspensaoDaExigibilidade;
    s.dtDecisao = QDate(2018, 5, 10);
    s.indDeposito = TtpSimNao::tpNao;
    return s;
}

// A judicial process with one suspension and its court.
void pPreencher(TevtTabProcesso &e)
{
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.ideContri.NrInsc = QStringLiteral("12345678000195");
    TideProcesso &p = e.infoProcesso.ideProcesso;
    p.tpProc = TtpProc::tpJudicial;
    p.nrProc = QStringLiteral("00012345620184036100");
    p.IniValid = QStringLiteral("2018-05");
    p.indAutoria = TindAutoria::taOutraEntidade;
    // The code 12 is written left-padded to 14 digits.
    fSuspensao(p, QStringLiteral("12"));
    // Court data is filled for every test, but only judicial processes write it, as the
    // administrative test shows.
    p.DadosProcJud().UfVara = QStringLiteral("SP");
    p.DadosProcJud().codMunic = 3550308;
    p.DadosProcJud().idVara = QStringLiteral("12");
}

// The result of GerarXML is ignored; if infoProcesso is missing from the text, fEntre yields an
// empty string and the comparison fails.
QString fProcesso(TevtTabProcesso &e)
{
    e.GerarXML();
    return fEntre(e.Gerador.ArquivoFormatoXML, QStringLiteral("<infoProcesso>"), QStringLiteral("</infoProcesso>"));
}

// Identificacao leaves ideProcesso open so the exclusion case can close it directly, while
// Conteudo carries the closing tag.
const QString Identificacao = QStringLiteral(
    "<ideProcesso><tpProc>2</tpProc><nrProc>00012345620184036100</nrProc><iniValid>2018-05</iniValid>");
const QString Conteudo = QStringLiteral(
    "<indAutoria>2</indAutoria><infoSusp><codSusp>00000000000012</codSusp><indSusp>92</indSusp>"
    "<dtDecisao>2018-05-10</dtDecisao><indDeposito>N</indDeposito></infoSusp>"
    "<dadosProcJud><ufVara>SP</ufVara><codMunic>3550308</codMunic><idVara>12</idVara></dadosProcJud></ideProcesso>");

struct CasoForma
{
    const char *Nome;
    TTipoOperacao Modo;
    bool LeNovaValidade;
    QString InfoProcesso;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoForma &c, std::ostream *os) { *os << c.Nome; }

class FormaR1070 : public ::testing::TestWithParam<CasoForma>
{
};

TEST_P(FormaR1070, WritesTheOperationGroupWithItsContent)
{
    const CasoForma &c = GetParam();
    TComponenteArvore comp;
    TevtTabProcesso e(comp);
    pPreencher(e);
    e.ModoLancamento = c.Modo;
    // Setting novaValidade also for inclusion and exclusion shows that only an alteration writes
    // it.
    if (c.LeNovaValidade)
        e.infoProcesso.novaValidade().IniValid = QStringLiteral("2018-07");
    EXPECT_EQ(fProcesso(e), c.InfoProcesso);
    EXPECT_TRUE(e.Gerador.ArquivoFormatoXML.endsWith(QStringLiteral("</infoProcesso></evtTabProcesso></Reinf>")));
    EXPECT_EQ(comp.SchemasValidados, QStringList{QStringLiteral("/schemas/evtTabProcesso-v1_03_02.xsd")});
    // A single process with one suspension stays within every limit, so no alert is expected.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty()) << e.Gerador.ListaDeAlertas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    R1070, FormaR1070,
    ::testing::Values(
        CasoForma{"inclusao", TTipoOperacao::toInclusao, true,
                  QStringLiteral("<infoProcesso><inclusao>") + Identificacao + Conteudo
                      + QStringLiteral("</inclusao></infoProcesso>")},
        CasoForma{"alteracaoSemNovaValidade", TTipoOperacao::toAlteracao, false,
                  QStringLiteral("<infoProcesso><alteracao>") + Identificacao + Conteudo
                      + QStringLiteral("</alteracao></infoProcesso>")},
        CasoForma{"alteracaoComNovaValidade", TTipoOperacao::toAlteracao, true,
                  QStringLiteral("<infoProcesso><alteracao>") + Identificacao + Conteudo
                      + QStringLiteral("<novaValidade><iniValid>2018-07</iniValid></novaValidade></alteracao></infoProcesso>")},
        // An exclusion names the process only: no authorship, suspensions nor court.
        CasoForma{"exclusao", TTipoOperacao::toExclusao, true,
                  QStringLiteral("<infoProcesso><exclusao>") + Identificacao
                      + QStringLiteral("</ideProcesso></exclusao></infoProcesso>")}),
    [](const testing::TestParamInfo<CasoForma> &i) { return std::string(i.param.Nome); });

TEST(TevtTabProcesso, AnAdministrativeProcessNeverHasACourt)
{
    TComponenteArvore comp;
    TevtTabProcesso e(comp);
    pPreencher(e);
    // Switching the kind after filling keeps the court data set, so its absence in the output
    // comes from the kind alone; the kind is written as 1 and ideProcesso closes right after the
    // suspension.
    e.infoProcesso.ideProcesso.tpProc = TtpProc::tpAdministrativo;
    const QString processo = fProcesso(e);
    EXPECT_TRUE(processo.contains(QStringLiteral("<tpProc>1</tpProc>")));
    EXPECT_TRUE(processo.contains(QStringLiteral("</infoSusp></ideProcesso>"))) << qPrintable(processo);
    EXPECT_FALSE(processo.contains(QStringLiteral("dadosProcJud")));
}

TEST(TevtTabProcesso, TheSuspensionCodeIsZeroPaddedAndLeftOutWhenNotAPositiveNumber)
{
    struct Caso { const char *codSusp; const char *Escrito; };
    // Inputs are trimmed, left-padded with zeros to 14 digits and cut to their first 14 when
    // longer (16 digits keep 12345678901234); empty, zero, non-numeric, negative and space-split
    // values drop the codSusp element while the rest of the suspension stays.
    for (const Caso &c : {Caso{"12", "00000000000012"}, Caso{" 12 ", "00000000000012"},
                          Caso{"00000000000012", "00000000000012"}, Caso{"12345678901234", "12345678901234"},
                          Caso{"1234567890123456", "12345678901234"}, Caso{"", nullptr}, Caso{"0", nullptr},
                          Caso{"000", nullptr}, Caso{"abc", nullptr}, Caso{"-5", nullptr}, Caso{"1 2", nullptr}}) {
        TComponenteArvore comp;
        TevtTabProcesso e(comp);
        pPreencher(e);
        e.infoProcesso.ideProcesso.infoSusp[0].codSusp = QString::fromLatin1(c.codSusp);
        const QString susp = fEntre(fProcesso(e), QStringLiteral("<infoSusp>"), QStringLiteral("</infoSusp>"));
        const QString resto = QStringLiteral("<indSusp>92</indSusp><dtDecisao>2018-05-10</dtDecisao>"
                                             "<indDeposito>N</indDeposito></infoSusp>");
        // With no expected code, the suspension opens straight into indSusp.
        const QString esperado = c.Escrito ? QString(QStringLiteral("<infoSusp><codSusp>") + QLatin1String(c.Escrito)
                                                         + QStringLiteral("</codSusp>") + resto)
                                           : QString(QStringLiteral("<infoSusp>") + resto);
        EXPECT_EQ(susp, esperado) << "codSusp '" << c.codSusp << "'";
    }
}

TEST(TevtTabProcesso, TheCourtAndTheMunicipalityAreZeroPadded)
{
    struct Caso { const char *idVara; int codMunic; const char *Escrito; };
    // idVara is trimmed, padded to two digits, cut to its first two (123 gives 12), and written as
    // 00 when empty; codMunic is padded to seven digits, so 355030 gives 0355030 and 0 gives
    // 0000000.
    for (const Caso &c : {Caso{"5", 355030, "<idVara>05</idVara>"}, Caso{" 7 ", 355030, "<idVara>07</idVara>"},
                          Caso{"123", 3550308, "<idVara>12</idVara>"}, Caso{"", 0, "<idVara>00</idVara>"}}) {
        TComponenteArvore comp;
        TevtTabProcesso e(comp);
        pPreencher(e);
        e.infoProcesso.ideProcesso.DadosProcJud().idVara = QString::fromLatin1(c.idVara);
        e.infoProcesso.ideProcesso.DadosProcJud().codMunic = c.codMunic;
        // The expected municipality is built with arg: width 7, base 10, zero fill.
        const QString esperado = QStringLiteral("<dadosProcJud><ufVara>SP</ufVara><codMunic>")
                                 + QStringLiteral("%1").arg(c.codMunic, 7, 10, QLatin1Char('0'))
                                 + QStringLiteral("</codMunic>") + QLatin1String(c.Escrito)
                                 + QStringLiteral("</dadosProcJud>");
        EXPECT_EQ(fEntre(fProcesso(e), QStringLiteral("<dadosProcJud>"), QStringLiteral("</dadosProcJud>")), esperado)
            << "idVara '" << c.idVara << "'";
    }
}

TEST(TevtTabProcesso, SuspensionsBeyondTheLimitAreWrittenWithOneWarning)
{
    // 50 sits on the limit and raises no alert; 51 is still written in full with a single alert.
    for (int quantidade : {50, 51}) {
        TComponenteArvore comp;
        TevtTabProcesso e(comp);
        pPreencher(e);
        // pPreencher already added one suspension, so the loop adds until the count reaches the
        // target.
        while (e.infoProcesso.ideProcesso.infoSusp.Count() < quantidade)
            fSuspensao(e.infoProcesso.ideProcesso, QStringLiteral("1"));
        EXPECT_EQ(fProcesso(e).count(QStringLiteral("<infoSusp>")), quantidade);
        if (quantidade == 50) {
            EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty());
            continue;
        }
        ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1);
        // The alert ends with the group path and the list name, then the limit of 50.
        EXPECT_TRUE(e.Gerador.ListaDeAlertas[0].endsWith(QStringLiteral(
            "<ideProcesso> ID:/infoSusp(Lista de Informações de Suspensão) - Número de ocorrências maior que o "
            "máximo permitido - Máximo 50.")))
            << e.Gerador.ListaDeAlertas[0].toStdString();
    }
}

} // namespace
