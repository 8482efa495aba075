/*
 * Builds each event form listed in the case tables with fixed sample values, has the signing
 * component sign and save it, and then checks the saved file with external tools. Each case row
 * pairs a fill function with the signed element's name, the schema file stem, the one operation
 * group expected and the tags that belong to only one layout family. pConferirDocumento runs one
 * row end to end: configure, fill, sign, validate with xmllint, verify with xmlsec1, inspect the
 * XML text, and finally show that a tampered copy fails verification. Two parameterised suites
 * drive it: the general table crossed with three layout versions, and the withholdings table on
 * layout 2.1.2 only.
 */
#include "support/QStringGTest.h"
#include "reinf/documents/PacotesSchema.h"
#include "reinf/transmission/TCvxReinf.h"
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// Every event form the component signs, in every layout version it writes: the document
// the component generates, signs and checks is checked again by independent tools, the
// official schema with xmllint and the signature with xmlsec1 against the test CA.

// Names the layout version in GoogleTest's messages.
inline void PrintTo(TVersaoReinf versao, std::ostream *os)
{
    *os << fVersaoReinfParaStr(versao).toStdString();
}

namespace {

// One registration number used for the contributor, the establishments and the software house, so
// every identifier in a document names the same holder.
const QString Cnpj = QStringLiteral("11222333000181");

// Fills the identification block every event carries; the VerProc text set here is the exact
// string the tamper step later searches for and rewrites, so changing it here breaks that step.
void pIdeEvento(TIdeEvento &ide)
{
    ide.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    ide.ProcEmi = TprocEmi::peAplicEmpregador;
    ide.VerProc = QStringLiteral("CorvexReinf 2.650");
}

// Periodic events also carry the assessment period as a year-month string, read from Latin-1
// bytes.
void pIdeEventoPeriodo(TIdeEvento2 &ide, const char *perApur)
{
    pIdeEvento(ide);
    ide.perApur = QString::fromLatin1(perApur);
}

void pIdeContri(TideContri &ide)
{
    ide.TpInsc = TtpInsc::tiCNPJ;
    ide.NrInsc = Cnpj;
}

// Adds one R1000 event in the given mode. An exclusion keeps only the identification and start of
// validity and returns before the registration block is created; an alteration also gets a new
// validity window. The software-house name holds angle brackets, an ampersand and quotes, so the
// schema and signature checks only pass if the generated XML escapes them.
void pR1000(TReinfEventos &eventos, TTipoOperacao modo)
{
    TevtInfoContri &e = eventos.R1000.Add().evtInfoContri();
    e.ModoLancamento = modo;
    pIdeEvento(e.ideEvento);
    pIdeContri(e.ideContri);
    e.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-05");
    if (modo == TTipoOperacao::toExclusao)
        return;
    TInfoCadastro &cad = e.infoContribuinte.infoCadastro();
    cad.ClassTrib = TpClassTrib::ct99;
    cad.indEscrituracao = TindEscrituracao::ieObrig;
    cad.Contato.NmCtt = QStringLiteral("Maria da Silva");
    cad.Contato.CpfCtt = QStringLiteral("11144477735");
    cad.Contato.Email = QStringLiteral("fiscal@empresa.com.br");
    TSoftwareHouseCollectionItem &sh = cad.SoftwareHouse.Add();
    sh.CnpjSoftHouse = Cnpj;
    sh.NmRazao = QStringLiteral("Corvex Sistemas <& \"Cia\">");
    sh.NmCont = QStringLiteral("Suporte");
    sh.Telefone = QStringLiteral("1133335555");
    if (modo == TTipoOperacao::toAlteracao) {
        e.infoContribuinte.novaValidade().IniValid = QStringLiteral("2018-07");
        e.infoContribuinte.novaValidade().FimValid = QStringLiteral("2018-12");
    }
}

// The fields layout 2.1.2 added to the registration; earlier layouts leave them out.
void pR1000Leiaute2(TReinfEventos &eventos)
{
    pR1000(eventos, TTipoOperacao::toInclusao);
    // Reaches back into item 0, so this assumes the R1000 collection was empty before pR1000 added
    // to it.
    TInfoCadastro &cad = eventos.R1000[0].evtInfoContri().infoContribuinte.infoCadastro();
    cad.indUniao = TindUniao::iuNaoAplicavel;
    cad.dtTransfFinsLucr = QDate(2018, 3, 1);
    cad.dtObito = QDate(2018, 4, 2);
}

// Same shape as pR1000: the process identification and start of validity are always set, the
// suspension and court data only for inclusion and alteration, and a new validity only for
// alteration.
void pR1070(TReinfEventos &eventos, TTipoOperacao modo)
{
    TevtTabProcesso &e = eventos.R1070.Add().evtTabProcesso();
    e.ModoLancamento = modo;
    pIdeEvento(e.ideEvento);
    pIdeContri(e.ideContri);
    TideProcesso &p = e.infoProcesso.ideProcesso;
    p.tpProc = TtpProc::tpJudicial;
    p.nrProc = QStringLiteral("00012345620184036100");
    p.IniValid = QStringLiteral("2018-05");
    if (modo == TTipoOperacao::toExclusao)
        return;
    TinfoSuspCollectionItem &s = p.infoSusp.Add();
    s.codSusp = QStringLiteral("1");
    s.indSusp = TindSusp::siLiminarMandadoSeguranca;
    s.dtDecisao = QDate(2018, 4, 20);
    s.indDeposito = TtpSimNao::tpNao;
    p.DadosProcJud().UfVara = QStringLiteral("SP");
    p.DadosProcJud().codMunic = 3550308;
    // Set as "2"; the case table expects it written unchanged from layout 2.1.2 but zero-padded to
    // "02" in the earlier layouts.
    p.DadosProcJud().idVara = QStringLiteral("2");
    if (modo == TTipoOperacao::toAlteracao)
        e.infoProcesso.novaValidade().IniValid = QStringLiteral("2018-06");
}

// An administrative process: from layout 2.1.2 it tells no author.
void pR1070Administrativo(TReinfEventos &eventos)
{
    // Starts from a full judicial inclusion and then switches the type and number, so the court
    // data filled by pR1070 is still present.
    pR1070(eventos, TTipoOperacao::toInclusao);
    TideProcesso &p = eventos.R1070[0].evtTabProcesso().infoProcesso.ideProcesso;
    p.tpProc = TtpProc::tpAdministrativo;
    p.nrProc = QStringLiteral("10880123456201811");
}

// Fills the totals and a single invoice with one service-type line so the figures agree: gross
// 1500, base 1500 and withholding 165 at every level. The observation holds an ampersand to
// exercise escaping.
void pNota(TTotaisServicos &t, const char *tpServico)
{
    t.vlrTotalBruto = 1500.0;
    t.vlrTotalBaseRet = 1500.0;
    t.vlrTotalRetPrinc = 165.0;
    TnfsCollectionItem &nf = t.nfs.Add();
    nf.serie = QStringLiteral("1");
    nf.numDocto = QStringLiteral("1201");
    nf.dtEmissaoNF = QDate(2018, 5, 10);
    nf.vlrBruto = 1500.0;
    nf.obs = QStringLiteral("Limpeza & conservação");
    TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
    tp.tpServico = QString::fromLatin1(tpServico);
    tp.vlrBaseRet = 1500.0;
    tp.vlrRetencao = 165.0;
}

// Takes-services event; pNota fills the provider block with one invoice.
void pR2010(TReinfEventos &eventos)
{
    TevtServTom &e = eventos.R2010.Add().evtServTom();
    pIdeEventoPeriodo(e.ideEvento, "2018-05");
    pIdeContri(e.ideContri);
    TideEstabObra &est = e.infoServTom.ideEstabObra;
    est.nrInscEstab = Cnpj;
    est.idePrestServ.cnpjPrestador = QStringLiteral("45763012000106");
    pNota(est.idePrestServ, "100000003");
}

// Mirror of pR2010 for the provided-services event, with the taker's block and another service
// type code.
void pR2020(TReinfEventos &eventos)
{
    TevtServPrest &e = eventos.R2020.Add().evtServPrest();
    pIdeEventoPeriodo(e.ideEvento, "2018-05");
    pIdeContri(e.ideContri);
    TideEstabPrest &est = e.infoServPrest.ideEstabPrest;
    est.nrInscEstabPrest = Cnpj;
    est.ideTomador.nrInscTomador = QStringLiteral("45763012000106");
    pNota(est.ideTomador, "100000011");
}

// One activity whose figures repeat the establishment totals: 100000 of gross revenue and base,
// 4500 of contribution.
void pR2060(TReinfEventos &eventos)
{
    TevtCPRB &e = eventos.R2060.Add().evtCPRB();
    pIdeEventoPeriodo(e.ideEvento, "2018-05");
    pIdeContri(e.ideContri);
    TideEstab &est = e.infoCPRB.ideEstab;
    est.nrInscEstab = Cnpj;
    est.vlrRecBrutaTotal = 100000.0;
    est.vlrCPApurTotal = 4500.0;
    TtipoCodCollectionItem &cod = est.tipoCod.Add();
    cod.codAtivEcon = QStringLiteral("12345678");
    cod.vlrRecBrutaAtiv = 100000.0;
    cod.vlrBcCPRB = 100000.0;
    cod.vlrCPRBapur = 4500.0;
}

// Reopening needs only the identification and a period.
void pR2098(TReinfEventos &eventos)
{
    TevtReabreEvPer &e = eventos.R2098.Add().evtReabreEvPer();
    pIdeEventoPeriodo(e.ideEvento, "2018-04");
    pIdeContri(e.ideContri);
}

// Closing with all flags but evtAquis set to N; the case table expects that flag as S only from
// layout 2.1.2 and evtPgtos as N only in the earlier layouts.
void pR2099(TReinfEventos &eventos)
{
    TevtFechaEvPer &e = eventos.R2099.Add().evtFechaEvPer();
    pIdeEventoPeriodo(e.ideEvento, "2018-05");
    pIdeContri(e.ideContri);
    e.ideRespInf.nmResp = QStringLiteral("Maria da Silva");
    e.ideRespInf.cpfResp = QStringLiteral("11144477735");
    e.ideRespInf.telefone = QStringLiteral("1133334444");
    e.infoFech.evtAssDespRec = TtpSimNao::tpNao;
    e.infoFech.evtAssDespRep = TtpSimNao::tpNao;
    e.infoFech.evtComProd = TtpSimNao::tpNao;
    e.infoFech.evtPgtos = TtpSimNao::tpNao;
    e.infoFech.evtAquis = TtpSimNao::tpSim;
}

// A closing with nothing sent since a month: up to layout 1.03.02 it names that month.
void pR2099SemMovimento(TReinfEventos &eventos)
{
    pR2099(eventos);
    TinfoFech &f = eventos.R2099[0].evtFechaEvPer().infoFech;
    // Chained assignment sets all four flags to N at once.
    f.evtServTm = f.evtServPr = f.evtCPRB = f.evtAquis = TtpSimNao::tpNao;
    f.compSemMovto = QStringLiteral("2018-03");
}

// Uses the plain identification: the period here belongs to the excluded event and sits in
// infoExclusao.
void pR9000(TReinfEventos &eventos)
{
    TevtExclusao &e = eventos.R9000.Add().evtExclusao();
    pIdeEvento(e.ideEvento);
    pIdeContri(e.ideContri);
    e.infoExclusao.tpEvento = QStringLiteral("R-2010");
    e.infoExclusao.nrRecEvt = QStringLiteral("1234-56-7890-1234-5");
    e.infoExclusao.perApur = QStringLiteral("2018-04");
}

// The withholdings family (layout 2.1.2 alone): one nature with one payment each.
TidePgtoRetCollectionItem &fNatureza(TidePgtoRetCollection &naturezas, const char *natRend, double bruto, double ir)
{
    TidePgtoRetCollectionItem &n = naturezas.Add();
    n.natRend = QString::fromLatin1(natRend);
    TinfoPgtoRetCollectionItem &p = n.infoPgto.Add();
    p.dtFG = QDate(2024, 5, 10);
    p.vlrBruto = p.vlrBaseIR = bruto;
    p.vlrIR = ir;
    p.observ = QStringLiteral("Pagamento de maio");
    return n;
}

// Works for any event type with ideEvento, ideContri and ideEstab members; the four withholding
// events below share that shape.
template <typename TEvento>
void pRetencao(TEvento &e)
{
    pIdeEventoPeriodo(e.ideEvento, "2024-05");
    pIdeContri(e.ideContri);
    e.ideEstab.nrInscEstab = Cnpj;
}

void pR4010(TReinfEventos &eventos)
{
    TevtRetPF &e = eventos.R4010.Add().evtRetPF();
    pRetencao(e);
    e.ideBenef.cpfBenef = QStringLiteral("11144477735");
    fNatureza(e.idePgto, "13002", 3000.0, 150.0);
}

void pR4020(TReinfEventos &eventos)
{
    TevtRetPJ &e = eventos.R4020.Add().evtRetPJ();
    pRetencao(e);
    e.ideBenef.cnpjBenef = QStringLiteral("45763012000106");
    // Takes the single payment fNatureza created to add the other contributions, all on a base of
    // 1000; the case table expects the Cofins value written as 30,00, with a decimal comma and two
    // places.
    TinfoPgtoRetCollectionItem &p = fNatureza(e.idePgto, "15002", 1000.0, 15.0).infoPgto[0];
    p.vlrBaseCSLL = p.vlrBaseCofins = p.vlrBasePP = 1000.0;
    p.vlrCSLL = 10.0;
    p.vlrCofins = 30.0;
    p.vlrPP = 6.5;
}

void pR4040(TReinfEventos &eventos)
{
    TevtBenefNId &e = eventos.R4040.Add().evtBenefNId();
    pRetencao(e);
    // The observation fNatureza sets is expected back under a descr element in this event.
    fNatureza(e.idePgto, "19009", 650.0, 350.0);
}

void pR4080(TReinfEventos &eventos)
{
    TevtRetRec &e = eventos.R4080.Add().evtRetRec();
    pRetencao(e);
    e.ideFont.cnpjFont = QStringLiteral("45763012000106");
    fNatureza(e.idePgto, "20001", 10000.0, 150.0);
}

// No closing flag is set here; the case table still expects fechRet written as 0.
void pR4099(TReinfEventos &eventos)
{
    TevtFech &e = eventos.R4099.Add().evtFech();
    pIdeEventoPeriodo(e.ideEvento, "2024-05");
    pIdeContri(e.ideContri);
    e.ideRespInf.nmResp = QStringLiteral("Ana Souza");
    e.ideRespInf.cpfResp = QStringLiteral("11144477735");
}

using TTags = std::vector<const char *>;

// One row of a case table; the test parameter is the row's index.
struct TCasoDocumento
{
    // Ends up in the GoogleTest name, so it must stay unique within its table and use only
    // letters, digits and underscores.
    const char *Nome;
    const char *Elemento;  // the signed event element
    const char *Schema;    // schema file stem
    // Receives the component's empty event set and adds exactly one event; the checks after
    // signing rely on there being a single generated document.
    std::function<void(TReinfEventos &)> Preencher;
    const char *Operacao;  // the one operation group of a table event; nullptr for the others
    TTags SoLeiaute2;      // elements written from layout 2.1.2 only
    TTags SoLeiaute1;      // elements written up to layout 1.03.02 only
};

// Tags are matched as raw substrings of the signed XML, so each one spells out the exact value and
// formatting expected, while a bare opening tag such as indAutoria checks only presence.
const TCasoDocumento Casos[] = {
    {"R1000_inclusao", "evtInfoContri", "evtInfoContribuinte", [](TReinfEventos &e) { pR1000(e, TTipoOperacao::toInclusao); }, "inclusao", {}, {}},
    {"R1000_alteracao", "evtInfoContri", "evtInfoContribuinte", [](TReinfEventos &e) { pR1000(e, TTipoOperacao::toAlteracao); }, "alteracao", {}, {}},
    {"R1000_exclusao", "evtInfoContri", "evtInfoContribuinte", [](TReinfEventos &e) { pR1000(e, TTipoOperacao::toExclusao); }, "exclusao", {}, {}},
    {"R1000_inclusao_campos_2_1_2", "evtInfoContri", "evtInfoContribuinte", pR1000Leiaute2, "inclusao",
     {"<indUniao>0</indUniao>", "<dtTransfFinsLucr>2018-03-01</dtTransfFinsLucr>", "<dtObito>2018-04-02</dtObito>"}, {}},
    {"R1070_inclusao", "evtTabProcesso", "evtTabProcesso", [](TReinfEventos &e) { pR1070(e, TTipoOperacao::toInclusao); }, "inclusao",
     {"<idVara>2</idVara>"}, {"<idVara>02</idVara>"}},
    {"R1070_alteracao", "evtTabProcesso", "evtTabProcesso", [](TReinfEventos &e) { pR1070(e, TTipoOperacao::toAlteracao); }, "alteracao", {}, {}},
    {"R1070_exclusao", "evtTabProcesso", "evtTabProcesso", [](TReinfEventos &e) { pR1070(e, TTipoOperacao::toExclusao); }, "exclusao", {}, {}},
    {"R1070_inclusao_administrativo", "evtTabProcesso", "evtTabProcesso", pR1070Administrativo, "inclusao", {}, {"<indAutoria>"}},
    {"R2010", "evtServTom", "evtTomadorServicos", pR2010, nullptr, {}, {}},
    {"R2020", "evtServPrest", "evtPrestadorServicos", pR2020, nullptr, {}, {}},
    {"R2060", "evtCPRB", "evtInfoCPRB", pR2060, nullptr, {}, {}},
    {"R2098", "evtReabreEvPer", "evtReabreEvPer", pR2098, nullptr, {}, {}},
    {"R2099", "evtFechaEvPer", "evtFechamento", pR2099, nullptr, {"<evtAquis>S</evtAquis>"}, {"<evtPgtos>N</evtPgtos>"}},
    {"R2099_sem_movimento", "evtFechaEvPer", "evtFechamento", pR2099SemMovimento, nullptr, {"<evtAquis>N</evtAquis>"},
     {"<compSemMovto>2018-03</compSemMovto>"}},
    {"R9000", "evtExclusao", "evtExclusao", pR9000, nullptr, {}, {}},
};

// Codigo stays -1 when the program did not finish in time or crashed, so a check for 0 fails in
// both cases.
struct TProcesso
{
    int Codigo = -1;
    QString Saida;
};

// Runs a program and waits up to 120 seconds; merged channels put its error messages in Saida, so
// a failed check prints the tool's complaint.
TProcesso fRodar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    TProcesso r;
    if (!p.waitForFinished(120000)) {
        r.Saida = QStringLiteral("não terminou: ") + p.errorString();
        return r;
    }
    // A crash gives -1 rather than whatever exit code QProcess reports.
    r.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Saida = QString::fromUtf8(p.readAll());
    return r;
}

// Parameter is a pair of the Casos row index and the layout version.
class DocumentoAssinado : public ::testing::TestWithParam<std::tuple<int, TVersaoReinf>>
{
};

// The document of `caso` generated, signed and saved by the component in `versao`, then
// checked by the independent tools.
void pConferirDocumento(const TCasoDocumento &caso, TVersaoReinf versao)
{
    const TCertificadosTeste &certs = fCertificadosTeste();
    // Removed at scope exit together with the saved document and the tampered copy.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());

    TCvxReinf reinf;
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetVersaoDF(versao);
    conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR));
    conf.Arquivos().SetPathSalvar(pasta.path());
    conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
    conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
    // Hands the component a fixed instant so the run does not depend on the clock.
    reinf.pFixarAgora(QDateTime(QDate(2018, 6, 1), QTime(9, 30, 0)));
    caso.Preencher(reinf.Eventos().ReinfEventos);

    // ASSERT macros stop the test here, since every later step reads the generated file.
    ASSERT_NO_THROW(reinf.AssinarEventos());
    ASSERT_EQ(reinf.Eventos().Gerados.Count(), 1);
    const QString arquivo = reinf.Eventos().Gerados[0].PathNome + QStringLiteral(".xml");
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();

    const QString versaoTxt = fVersaoReinfParaStr(versao);
    // The file of the newest package that holds the schema, as the component chooses it.
    const QString schema = fArquivoSchemaDoPacote(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR "/"),
                                                  QLatin1String(caso.Schema) + QStringLiteral("-v") + versaoTxt);
    // --noout validates without echoing the document; exit status 0 means it matched the schema.
    const TProcesso xmllint = fRodar(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                                                 schema, arquivo});
    EXPECT_EQ(xmllint.Codigo, 0) << xmllint.Saida.toStdString();

    // The namespace is the root plus schema stem plus "/v" and the version text; xmlsec1 is told
    // that the id attribute of that namespaced element is an ID, so the reference URI "#id"
    // resolves to the signed event.
    const QString ns = QLatin1String(ReinfSchemaNamespaceRaiz) + QLatin1String(caso.Schema) + QStringLiteral("/v") + versaoTxt;
    const TProcesso xmlsec = fRodar(QStringLiteral("xmlsec1"),
                                    {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), certs.caCrt,
                                     QStringLiteral("--id-attr:id"), ns + QLatin1Char(':') + QLatin1String(caso.Elemento),
                                     arquivo});
    EXPECT_EQ(xmlsec.Codigo, 0) << xmlsec.Saida.toStdString();
    // Besides the exit status, the tool's output must also report OK.
    EXPECT_TRUE(xmlsec.Saida.contains(QStringLiteral("OK"))) << xmlsec.Saida.toStdString();

    // The reference names the event's identifier; the signature sits after the event.
    const QString xml = QString::fromUtf8(reinf.Eventos().Gerados[0].XML);
    QString id;
    // Takes the id from item 0 of the last non-empty collection; each case fills one collection,
    // so that is the signed event, and its id must be 36 characters long.
    for (TReinfColecaoBase *colecao : reinf.Eventos().ReinfEventos.fColecoes())
        if (colecao->Count() > 0)
            id = colecao->Item(0).Evento().Id;
    EXPECT_EQ(id.size(), 36);
    EXPECT_TRUE(xml.contains(QStringLiteral("URI=\"#") + id + QLatin1Char('"'))) << xml.toStdString();
    // The enveloped signature must follow the event's closing tag directly, declaring the XML-DSig
    // namespace as its default.
    EXPECT_TRUE(xml.contains(QStringLiteral("</") + QLatin1String(caso.Elemento)
                             + QStringLiteral("><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")))
        << xml.toStdString();

    // A table event carries exactly one operation, which 2.1.2's schemas no longer demand.
    if (caso.Operacao) {
        int operacoes = 0;
        // Counts opening tags of all three groups; the sum must be 1, and the group present must
        // be the row's Operacao.
        for (const char *grupo : {"inclusao", "alteracao", "exclusao"})
            operacoes += static_cast<int>(xml.count(QStringLiteral("<") + QLatin1String(grupo) + QLatin1Char('>')));
        EXPECT_EQ(operacoes, 1) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<") + QLatin1String(caso.Operacao) + QLatin1Char('>')))
            << xml.toStdString();
    }
    // The elements one layout has and the other has not.
    const bool leiaute2 = fLeiaute2(versao);
    for (const char *tag : caso.SoLeiaute2)
        EXPECT_EQ(xml.contains(QLatin1String(tag)), leiaute2) << tag << '\n' << xml.toStdString();
    for (const char *tag : caso.SoLeiaute1)
        EXPECT_EQ(xml.contains(QLatin1String(tag)), !leiaute2) << tag << '\n' << xml.toStdString();

    // The same verifier refuses the document once a signed value changes.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray alterado = f.readAll();
    f.close();
    // Checked first, since replace finds nothing without it and the refusal below would prove
    // nothing.
    ASSERT_TRUE(alterado.contains("CorvexReinf 2.650"));
    alterado.replace("CorvexReinf 2.650", "CorvexReinf 2.651");
    const QString falso = pasta.filePath(QStringLiteral("alterado.xml"));
    QFile g(falso);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(alterado);
    g.close();
    const TProcesso recusa = fRodar(QStringLiteral("xmlsec1"),
                                    {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), certs.caCrt,
                                     QStringLiteral("--id-attr:id"), ns + QLatin1Char(':') + QLatin1String(caso.Elemento),
                                     falso});
    // Any nonzero exit counts as the verifier refusing the altered document.
    EXPECT_NE(recusa.Codigo, 0) << recusa.Saida.toStdString();
}

TEST_P(DocumentoAssinado, ValidatesAgainstTheOfficialSchemaAndItsSignatureVerifies)
{
    pConferirDocumento(Casos[std::get<0>(GetParam())], std::get<1>(GetParam()));
}

// Builds names such as the row name, "_v" and the version text, so every case and version pair
// gets its own name.
std::string fNomeTeste(const ::testing::TestParamInfo<std::tuple<int, TVersaoReinf>> &info)
{
    return std::string(Casos[std::get<0>(info.param)].Nome) + "_v"
           + fVersaoReinfParaStr(std::get<1>(info.param)).toStdString();
}

// Rows only for layout 2.1.2, so none has tags expected only in the earlier layouts.
const TCasoDocumento CasosRetencoes[] = {
    {"R4010", "evtRetPF", "evt4010PagtoBeneficiarioPF", pR4010, nullptr, {"<natRend>13002</natRend>"}, {}},
    {"R4020", "evtRetPJ", "evt4020PagtoBeneficiarioPJ", pR4020, nullptr, {"<vlrCofins>30,00</vlrCofins>"}, {}},
    {"R4040", "evtBenefNId", "evt4040PagtoBenefNaoIdentificado", pR4040, nullptr, {"<descr>Pagamento de maio</descr>"}, {}},
    {"R4080", "evtRetRec", "evt4080RetencaoRecebimento", pR4080, nullptr, {"<cnpjFont>45763012000106</cnpjFont>"}, {}},
    {"R4099", "evtFech", "evt4099FechamentoDirf", pR4099, nullptr, {"<fechRet>0</fechRet>"}, {}},
};

class DocumentoAssinadoRetencao : public ::testing::TestWithParam<int>
{
};

// The withholdings exist on layout 2.1.2 alone.
TEST_P(DocumentoAssinadoRetencao, ValidatesAgainstTheOfficialSchemaAndItsSignatureVerifies)
{
    pConferirDocumento(CasosRetencoes[GetParam()], TVersaoReinf::v2_01_02);
}

// Range excludes its end, giving indices 0 to 4 for the five rows.
INSTANTIATE_TEST_SUITE_P(Retencoes, DocumentoAssinadoRetencao,
                         ::testing::Range(0, static_cast<int>(std::size(CasosRetencoes))),
                         [](const ::testing::TestParamInfo<int> &info) { return std::string(CasosRetencoes[info.param].Nome); });

// Crosses the 15 rows of Casos with three layout versions, giving 45 test instances.
INSTANTIATE_TEST_SUITE_P(TodasAsFormas, DocumentoAssinado,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(Casos))),
                                            ::testing::Values(TVersaoReinf::v1_03_00, TVersaoReinf::v1_03_02,
                                                              TVersaoReinf::v2_01_02)),
                         fNomeTeste);

} // namespace
