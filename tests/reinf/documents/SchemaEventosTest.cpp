/*
 * Builds one event of each kind with hand-filled fields and generates its XML through the event's
 * own writer. The result is then validated against the official XSD for that kind and layout
 * version with SchemaEvento. A table pairs each case name and contributor type with a factory. The
 * parameterized test crosses every entry with three layout versions, setting the version and
 * contributor on a TComponenteArvore before the factory builds the event on it. A last test breaks
 * one field to show that the validation really refuses documents.
 */
#include "ComponenteArvore.h"
#include "SchemaEvento.h"

#include "reinf/documents/TevtCPRB.h"
#include "reinf/documents/TevtExclusao.h"
#include "reinf/documents/TevtFechaEvPer.h"
#include "reinf/documents/TevtInfoContri.h"
#include "reinf/documents/TevtReabreEvPer.h"
#include "reinf/documents/TevtServPrest.h"
#include "reinf/documents/TevtServTom.h"
#include "reinf/documents/TevtTabProcesso.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Each event, filled the way the export engine fills it, gives a document the official
// schema of its kind accepts, in every layout version the system writes.

namespace {

// Contributor inscription shared by every event.
const QString Cnpj = QStringLiteral("12345678000195");

// Header fields that every event shares.
void pIdentificar(TIdeEvento &ide)
{
    ide.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    ide.ProcEmi = TprocEmi::peAplicEmpregador;
    ide.VerProc = QStringLiteral("Corvex 1.0");
}

// The period is fixed at 2018-05. A receipt number is set only when indRetif is trRetificacao, so
// original events leave it empty.
void pIdentificar(TIdeEvento2 &ide, TIndRetificacao indRetif = TIndRetificacao::trOriginal)
{
    // The base header part is filled through the other overload.
    pIdentificar(static_cast<TIdeEvento &>(ide));
    ide.indRetif = indRetif;
    ide.perApur = QStringLiteral("2018-05");
    if (indRetif == TIndRetificacao::trRetificacao)
        ide.NrRecibo = QStringLiteral("1-00-1234-1234-1234556");
}

std::unique_ptr<TReinfEvento> fR1000(TComponenteArvore &c, TTipoOperacao modo)
{
    auto e = std::make_unique<TevtInfoContri>(c);
    e->ModoLancamento = modo;
    pIdentificar(e->ideEvento);
    e->ideContri.NrInsc = Cnpj;
    e->infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-05");
    // Only an exclusion gets an end of validity.
    if (modo == TTipoOperacao::toExclusao)
        e->infoContribuinte.idePeriodo.FimValid = QStringLiteral("2018-12");
    TInfoCadastro &cad = e->infoContribuinte.infoCadastro();
    cad.ClassTrib = TpClassTrib::ct99;
    cad.indEscrituracao = TindEscrituracao::ieObrig;
    // The ampersand here and the angle brackets in the software house name test that the writer
    // escapes markup characters.
    cad.Contato.NmCtt = QStringLiteral("José da Silva & Filhos");
    cad.Contato.CpfCtt = QStringLiteral("12345678909");
    cad.Contato.FoneCel = QStringLiteral("11999998888");
    cad.Contato.Email = QStringLiteral("jose@exemplo.com.br");
    // Two software houses, so a repeated group is written.
    for (int i = 0; i < 2; ++i) {
        TSoftwareHouseCollectionItem &sh = cad.SoftwareHouse.Add();
        sh.CnpjSoftHouse = QStringLiteral("11222333000181");
        sh.NmRazao = QStringLiteral("Corvex Sistemas <Ltda>");
        sh.NmCont = QStringLiteral("Maria");
        sh.Telefone = QStringLiteral("1144445555");
        sh.email = QStringLiteral("maria@corvex.com.br");
    }
    cad.infoEFR.ideEFR = TtpSimNao::tpNao;
    cad.infoEFR.cnpjEFR = QStringLiteral("11222333000181");
    // Only an alteration fills the new validity period.
    if (modo == TTipoOperacao::toAlteracao)
        e->infoContribuinte.novaValidade().IniValid = QStringLiteral("2018-06");
    return e;
}

std::unique_ptr<TReinfEvento> fR1070(TComponenteArvore &c, TTipoOperacao modo)
{
    auto e = std::make_unique<TevtTabProcesso>(c);
    e->ModoLancamento = modo;
    pIdentificar(e->ideEvento);
    e->ideContri.NrInsc = Cnpj;
    TideProcesso &p = e->infoProcesso.ideProcesso;
    p.tpProc = TtpProc::tpJudicial;
    p.nrProc = QStringLiteral("00012345620184036100");
    p.IniValid = QStringLiteral("2018-05");
    p.indAutoria = TindAutoria::taContribuinte;
    // Two suspensions, one of them with an empty code.
    for (const char *cod : {"12", ""}) {
        TinfoSuspCollectionItem &s = p.infoSusp.Add();
        s.codSusp = QString::fromLatin1(cod);
        s.indSusp = TindSusp::siLiminarMandadoSeguranca;
        s.dtDecisao = QDate(2018, 5, 10);
        s.indDeposito = TtpSimNao::tpNao;
    }
    p.DadosProcJud().UfVara = QStringLiteral("SP");
    p.DadosProcJud().codMunic = 3550308;
    p.DadosProcJud().idVara = QStringLiteral("5");
    if (modo == TTipoOperacao::toAlteracao)
        e->infoProcesso.novaValidade().IniValid = QStringLiteral("2018-07");
    return e;
}

// Fills the totals and two invoices shared by R-2010 and R-2020, which both take a
// TTotaisServicos. The totals agree with the invoices: 2 × 750 = 1500 gross, 2 × 82.5 = 165
// withheld, and 2 × 5.25 = 10.5 additional.
void pServicos(TTotaisServicos &t)
{
    t.vlrTotalBruto = 1500.0;
    t.vlrTotalBaseRet = 1500.0;
    t.vlrTotalRetPrinc = 165.0;
    t.vlrTotalRetAdic = 10.5;
    for (int i = 0; i < 2; ++i) {
        TnfsCollectionItem &nf = t.nfs.Add();
        nf.serie = QStringLiteral("A1");
        nf.numDocto = QString::number(101 + i);
        nf.dtEmissaoNF = QDate(2018, 5, 3);
        nf.vlrBruto = 750.0;
        // The first invoice's note has a double space and a CRLF to test how the writer treats
        // whitespace and line breaks. The second invoice has no note.
        nf.obs = i == 0 ? QStringLiteral("Manutenção  predial\r\n2º andar") : QString();
        TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
        tp.tpServico = QStringLiteral("100000003");
        tp.vlrBaseRet = 750.0;
        tp.vlrRetencao = 82.5;
        tp.vlrAdicional = 5.25;
    }
    auto &pr = t.infoProcRetPr.Add();
    pr.tpProcRetPrinc = TtpProc::tpJudicial;
    pr.nrProcRetPrinc = QStringLiteral("00012345620184036100");
    pr.codSuspPrinc = 12;
    pr.valorPrinc = 10.0;
    auto &ad = t.infoProcRetAd.Add();
    ad.nrProcRetAdic = QStringLiteral("123456");
    ad.valorAdic = 1.0;
}

std::unique_ptr<TReinfEvento> fR2010(TComponenteArvore &c)
{
    auto e = std::make_unique<TevtServTom>(c);
    // R-2010 is written as a retification, so its header carries the receipt number.
    pIdentificar(e->ideEvento, TIndRetificacao::trRetificacao);
    e->ideContri.NrInsc = Cnpj;
    TideEstabObra &estab = e->infoServTom.ideEstabObra;
    estab.nrInscEstab = QStringLiteral("12345678000276");
    estab.idePrestServ.cnpjPrestador = QStringLiteral("11222333000181");
    pServicos(estab.idePrestServ);
    return e;
}

std::unique_ptr<TReinfEvento> fR2020(TComponenteArvore &c)
{
    auto e = std::make_unique<TevtServPrest>(c);
    pIdentificar(e->ideEvento);
    e->ideContri.NrInsc = Cnpj;
    TideEstabPrest &estab = e->infoServPrest.ideEstabPrest;
    estab.nrInscEstabPrest = QStringLiteral("12345678000276");
    estab.ideTomador.nrInscTomador = QStringLiteral("11222333000181");
    pServicos(estab.ideTomador);
    return e;
}

std::unique_ptr<TReinfEvento> fR2060(TComponenteArvore &c)
{
    auto e = std::make_unique<TevtCPRB>(c);
    pIdentificar(e->ideEvento);
    e->ideContri.NrInsc = Cnpj;
    TideEstab &estab = e->infoCPRB.ideEstab;
    estab.nrInscEstab = QStringLiteral("12345678000276");
    // The establishment totals match its one activity code: 150000 gross and base, 4500 worked
    // out, and 30 suspended, the same 30 as the process below.
    estab.vlrRecBrutaTotal = 150000.0;
    estab.vlrCPApurTotal = 4500.0;
    estab.vlrCPRBSuspTotal = 30.0;
    TtipoCodCollectionItem &cod = estab.tipoCod.Add();
    cod.codAtivEcon = QStringLiteral("12345678");
    cod.vlrRecBrutaAtiv = 150000.0;
    cod.vlrBcCPRB = 150000.0;
    cod.vlrCPRBapur = 4500.0;
    auto &aj = cod.tipoAjuste.Add();
    aj.tpAjuste = TtpAjuste::taAcrescimo;
    aj.codAjuste = TcodAjuste::caOutras;
    aj.vlrAjuste = 10.0;
    aj.descAjuste = QStringLiteral("Ajuste de período");
    aj.dtAjuste = QStringLiteral("2018-04");
    auto &pr = cod.infoProc.Add();
    pr.tpProc = TtpProc::tpJudicial;
    pr.nrProc = QStringLiteral("00012345620184036100");
    pr.codSusp = QStringLiteral("12");
    pr.vlrCPRBSusp = 30.0;
    return e;
}

std::unique_ptr<TReinfEvento> fR2098(TComponenteArvore &c)
{
    // Reopening fills only the header and the inscription.
    auto e = std::make_unique<TevtReabreEvPer>(c);
    pIdentificar(e->ideEvento);
    e->ideContri.NrInsc = Cnpj;
    return e;
}

std::unique_ptr<TReinfEvento> fR2099(TComponenteArvore &c, bool responsavel)
{
    auto e = std::make_unique<TevtFechaEvPer>(c);
    pIdentificar(e->ideEvento);
    e->ideContri.NrInsc = Cnpj;
    if (responsavel) {
        e->ideRespInf.nmResp = QStringLiteral("Ana Souza");
        e->ideRespInf.cpfResp = QStringLiteral("12345678909");
        e->ideRespInf.telefone = QStringLiteral("1133334444");
        e->ideRespInf.email = QStringLiteral("ana@exemplo.com.br");
    }
    e->infoFech.evtAssDespRec = e->infoFech.evtAssDespRep = e->infoFech.evtComProd = TtpSimNao::tpNao;
    // With a responsible person, the no-movement period stays empty; without one, it is 2018-07.
    // This covers both shapes of the closing.
    e->infoFech.compSemMovto = responsavel ? QString() : QStringLiteral("2018-07");
    return e;
}

std::unique_ptr<TReinfEvento> fR9000(TComponenteArvore &c)
{
    auto e = std::make_unique<TevtExclusao>(c);
    pIdentificar(e->ideEvento);
    e->ideContri.NrInsc = Cnpj;
    e->infoExclusao.tpEvento = QStringLiteral("R-2010");
    e->infoExclusao.nrRecEvt = QStringLiteral("1-00-1234-1234-1234556");
    e->infoExclusao.perApur = QStringLiteral("2018-05");
    return e;
}

// A case name, the contributor type set on the component, and the factory that builds the event.
struct CasoSchema
{
    const char *Nome;
    TContribuinte Contribuinte;
    std::function<std::unique_ptr<TReinfEvento>(TComponenteArvore &)> Criar;
};

// Every R-1000 and R-1070 mode gets its own case, and R-1000 also runs for a public-body
// contributor.
const CasoSchema Casos[] = {
    {"R1000inclusao", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR1000(c, TTipoOperacao::toInclusao); }},
    {"R1000alteracao", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR1000(c, TTipoOperacao::toAlteracao); }},
    {"R1000exclusao", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR1000(c, TTipoOperacao::toExclusao); }},
    {"R1000orgaoPublico", TContribuinte::tcOrgaoPublico, [](auto &c) { return fR1000(c, TTipoOperacao::toInclusao); }},
    {"R1070inclusao", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR1070(c, TTipoOperacao::toInclusao); }},
    {"R1070alteracao", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR1070(c, TTipoOperacao::toAlteracao); }},
    {"R1070exclusao", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR1070(c, TTipoOperacao::toExclusao); }},
    {"R2010", TContribuinte::tcPessoaJuridica, fR2010},
    {"R2020", TContribuinte::tcPessoaJuridica, fR2020},
    {"R2060", TContribuinte::tcPessoaJuridica, fR2060},
    {"R2098", TContribuinte::tcPessoaJuridica, fR2098},
    {"R2099comResponsavel", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR2099(c, true); }},
    {"R2099semResponsavel", TContribuinte::tcPessoaJuridica, [](auto &c) { return fR2099(c, false); }},
    {"R9000", TContribuinte::tcPessoaJuridica, fR9000},
};

// The parameter is a pair of an index into Casos and a layout version.
class SchemaOficial : public ::testing::TestWithParam<std::tuple<int, TVersaoReinf>>
{
};

TEST_P(SchemaOficial, TheGeneratedDocumentValidates)
{
    // The version and contributor go onto the component before the factory builds the event on it.
    const auto [indice, versao] = GetParam();
    const CasoSchema &caso = Casos[indice];
    TComponenteArvore comp;
    comp.Versao = versao;
    comp.Contribuinte = caso.Contribuinte;
    auto evento = caso.Criar(comp);
    evento->Sequencial = 1;
    ASSERT_TRUE(evento->GerarXML());
    // Generation must succeed without alerts; any alerts are joined into the failure message.
    EXPECT_TRUE(evento->Gerador.ListaDeAlertas.isEmpty()) << evento->Gerador.ListaDeAlertas.join(u'\n').toStdString();
    // The schema follows the generated event's own type, not the case name.
    const TReinfSchema schema = fTipoEventoParaSchema(evento->TipoEvento());
    EXPECT_EQ(SchemaEvento::fErros(evento->Gerador.ArquivoFormatoXML, schema, versao), QString())
        << qPrintable(evento->Gerador.ArquivoFormatoXML);
}

// 14 cases times 3 versions make 42 tests, each named after its case with the version appended.
INSTANTIATE_TEST_SUITE_P(
    Eventos, SchemaOficial,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(Casos))),
                       ::testing::Values(TVersaoReinf::v1_03_00, TVersaoReinf::v1_03_02, TVersaoReinf::v2_01_02)),
    [](const testing::TestParamInfo<std::tuple<int, TVersaoReinf>> &i) {
        return std::string(Casos[std::get<0>(i.param)].Nome) + "_v"
               + fVersaoReinfParaStr(std::get<1>(i.param)).toStdString();
    });

// The check is not a formality: the same document with a broken field is refused.
TEST(SchemaOficial, ADocumentWithABrokenFieldIsRefused)
{
    TComponenteArvore comp;
    auto evento = fR9000(comp);
    // An invalid event type. The generator still writes it, so the check alone must refuse it and
    // name tpEvento in its report.
    static_cast<TevtExclusao &>(*evento).infoExclusao.tpEvento = QStringLiteral("R-20");
    ASSERT_TRUE(evento->GerarXML());
    EXPECT_TRUE(SchemaEvento::fErros(evento->Gerador.ArquivoFormatoXML, TReinfSchema::schevtExclusao,
                                     TVersaoReinf::v1_03_02)
                    .contains(QStringLiteral("tpEvento")));
}

} // namespace
