/*
 * Checks ValidadorRegras::fValidar, which reads raw Reinf XML and reports, for each event, the
 * layout rules it breaks. fEvento wraps an event body in the Reinf envelope, and the fR builders
 * give one document per event type that must pass. Each entry of Casos derives a faulty document
 * from one of them by a single text replacement, or by removing every element of a name, and
 * states the field path, rule name and piece of message expected. TRegrasDoLeiaute applies the
 * edit, validates and searches the failures. TDocumentoIlegivel checks inputs that cannot be read,
 * and the last test validates a batch of two events.
 */
#include "reinf/regras/ValidadorRegras.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace {

// Every document carries this same id; the batch test compares it, and some cases edit pieces of
// it in place.
const char *const Id = "ID1112223330000002024060309300000001";

// The namespace ends in the schema name and v plus the version, and the event element gets Id;
// corpo goes in unchanged, so callers pass well-formed, already escaped XML. The result is UTF-8
// bytes, the form fValidar takes.
QByteArray fEvento(const char *schema, const char *versao, const char *elemento, const QString &corpo)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/"
                           "schemas/%1/v%2\"><%3 id=\"%4\">")
                .arg(QLatin1String(schema), QLatin1String(versao), QLatin1String(elemento), QLatin1String(Id))
            + corpo + QStringLiteral("</%1></Reinf>").arg(QLatin1String(elemento)))
        .toUtf8();
}

// IdeEventoPeriodo carries indRetif and perApur; IdeEvento below omits both and serves R-1000,
// R-1070 and R-9000.
const QString IdeEventoPeriodo = QStringLiteral(
    "<ideEvento><indRetif>1</indRetif><perApur>2024-04</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi>"
    "<verProc>1.0</verProc></ideEvento>");
const QString IdeEvento = QStringLiteral("<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc></ideEvento>");
// The declarant is given by its 8-digit root; several cases give a provider or customer an
// inscription starting with this root to trigger the declarant rules.
const QString IdeContri = QStringLiteral("<ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>");

// The two invoices add up to the Totais values: gross 1000 + 500 = 1500, base 1500, retention 110
// + 55 = 165. Each retention is exactly 11% of its base, so raising 55,00 to 55,01 crosses that
// limit.
const QString Notas = QStringLiteral(
    "<nfs><serie>A1</serie><numDocto>101</numDocto><dtEmissaoNF>2024-04-05</dtEmissaoNF><vlrBruto>1000,00</vlrBruto>"
    "<infoTpServ><tpServico>100000001</tpServico><vlrBaseRet>1000,00</vlrBaseRet><vlrRetencao>110,00</vlrRetencao>"
    "</infoTpServ></nfs>"
    "<nfs><serie>0</serie><numDocto>102</numDocto><dtEmissaoNF>2024-04-20</dtEmissaoNF><vlrBruto>500,00</vlrBruto>"
    "<infoTpServ><tpServico>100000002</tpServico><vlrBaseRet>500,00</vlrBaseRet><vlrRetencao>55,00</vlrRetencao>"
    "</infoTpServ></nfs>");
// The totals carry no additional retention, so R2010TotalAdicionalSemAdicional can add a
// vlrTotalRetAdic of 5,00 with no invoice value behind it.
const QString Totais = QStringLiteral(
    "<vlrTotalBruto>1500,00</vlrTotalBruto><vlrTotalBaseRet>1500,00</vlrTotalBaseRet>"
    "<vlrTotalRetPrinc>165,00</vlrTotalRetPrinc>");

// indCPRB comes after the totals and before the invoices; the version argument also builds the
// 2_01_02 and unknown-version documents.
QByteArray fR2010(const char *versao = "1_03_02")
{
    return fEvento("evtTomadorServicos", versao, "evtServTom",
                   IdeEventoPeriodo + IdeContri
                       + QStringLiteral("<infoServTom><ideEstabObra><tpInscEstab>1</tpInscEstab>"
                                        "<nrInscEstab>11222333000262</nrInscEstab><indObra>0</indObra><idePrestServ>"
                                        "<cnpjPrestador>45763012000106</cnpjPrestador>")
                       + Totais + QStringLiteral("<indCPRB>0</indCPRB>") + Notas
                       + QStringLiteral("</idePrestServ></ideEstabObra></infoServTom>"));
}

// Same totals and invoices as R-2010, without indCPRB and with a customer group in place of a
// provider group.
QByteArray fR2020()
{
    return fEvento("evtPrestadorServicos", "1_03_02", "evtServPrest",
                   IdeEventoPeriodo + IdeContri
                       + QStringLiteral("<infoServPrest><ideEstabPrest><tpInscEstabPrest>1</tpInscEstabPrest>"
                                        "<nrInscEstabPrest>11222333000262</nrInscEstabPrest><ideTomador>"
                                        "<tpInscTomador>1</tpInscTomador><nrInscTomador>45763012000106</nrInscTomador>"
                                        "<indObra>0</indObra>")
                       + Totais + Notas + QStringLiteral("</ideTomador></ideEstabPrest></infoServPrest>"));
}

// The values agree: each base is receipt + additions - exclusions (1200 + 0 - 200 = 1000, 500 + 0
// - 0 = 500), the exclusion of 200 is matched by an adjustment of type 0 worth 200, 22,50 is 15,00
// + 7,50, and 80000,00 exceeds each activity's receipt.
QByteArray fR2060(const char *versao = "1_03_02")
{
    return fEvento(
        "evtInfoCPRB", versao, "evtCPRB",
        IdeEventoPeriodo + IdeContri
            + QStringLiteral(
                "<infoCPRB><ideEstab><tpInscEstab>1</tpInscEstab><nrInscEstab>11222333000181</nrInscEstab>"
                "<vlrRecBrutaTotal>80000,00</vlrRecBrutaTotal><vlrCPApurTotal>22,50</vlrCPApurTotal>"
                "<tipoCod><codAtivEcon>99990015</codAtivEcon><vlrRecBrutaAtiv>1200,00</vlrRecBrutaAtiv>"
                "<vlrExcRecBruta>200,00</vlrExcRecBruta><vlrAdicRecBruta>0,00</vlrAdicRecBruta>"
                "<vlrBcCPRB>1000,00</vlrBcCPRB><vlrCPRBapur>15,00</vlrCPRBapur><tipoAjuste><tpAjuste>0</tpAjuste>"
                "<codAjuste>6</codAjuste><vlrAjuste>200,00</vlrAjuste><descAjuste>Vendas canceladas</descAjuste>"
                "<dtAjuste>2024-04</dtAjuste></tipoAjuste></tipoCod>"
                "<tipoCod><codAtivEcon>00000025</codAtivEcon><vlrRecBrutaAtiv>500,00</vlrRecBrutaAtiv>"
                "<vlrExcRecBruta>0,00</vlrExcRecBruta><vlrAdicRecBruta>0,00</vlrAdicRecBruta>"
                "<vlrBcCPRB>500,00</vlrBcCPRB><vlrCPRBapur>7,50</vlrCPRBapur></tipoCod>"
                "</ideEstab></infoCPRB>"));
}

// classTrib 99 goes with indDesoneracao 0 and indAcordoIsenMulta 0; the R-1000 cases alter these
// against that baseline.
QByteArray fR1000()
{
    return fEvento("evtInfoContribuinte", "1_03_02", "evtInfoContri",
                   IdeEvento + IdeContri
                       + QStringLiteral(
                           "<infoContri><inclusao><idePeriodo><iniValid>2024-01</iniValid></idePeriodo><infoCadastro>"
                           "<classTrib>99</classTrib><indEscrituracao>1</indEscrituracao><indDesoneracao>0</indDesoneracao>"
                           "<indAcordoIsenMulta>0</indAcordoIsenMulta><indSitPJ>0</indSitPJ><contato>"
                           "<nmCtt>Maria da Silva</nmCtt><cpfCtt>11144477735</cpfCtt><foneFixo>1133334444</foneFixo>"
                           "</contato><softHouse><cnpjSoftHouse>45763012000106</cnpjSoftHouse><nmRazao>CORVEX</nmRazao>"
                           "<nmCont>Joao</nmCont><telefone>1133334444</telefone></softHouse></infoCadastro></inclusao>"
                           "</infoContri>"));
}

// An administrative process (tpProc 1) with suspension status 03; under 2_01_02 status 01 is
// refused for this kind, while 1_03_02 accepts it.
QByteArray fR1070(const char *versao = "1_03_02")
{
    return fEvento("evtTabProcesso", versao, "evtTabProcesso",
                   IdeEvento + IdeContri
                       + QStringLiteral("<infoProcesso><inclusao><ideProcesso><tpProc>1</tpProc><nrProc>0001234</nrProc>"
                                        "<iniValid>2024-01</iniValid><indAutoria>1</indAutoria><infoSusp>"
                                        "<codSusp>1</codSusp><indSusp>03</indSusp><dtDecisao>2024-01-10</dtDecisao>"
                                        "<indDeposito>N</indDeposito></infoSusp></ideProcesso></inclusao></infoProcesso>"));
}

QByteArray fR2099()
{
    // section splits IdeEventoPeriodo at the indRetif element: part 0 is the text before it and
    // part 1 the text after, so joining them drops exactly that element.
    return fEvento("evtFechamento", "1_03_02", "evtFechaEvPer",
                   IdeEventoPeriodo.section(QStringLiteral("<indRetif>1</indRetif>"), 0, 0)
                       + IdeEventoPeriodo.section(QStringLiteral("<indRetif>1</indRetif>"), 1) + IdeContri
                       + QStringLiteral("<ideRespInf><nmResp>Maria</nmResp><cpfResp>11144477735</cpfResp>"
                                        "<telefone>1133334444</telefone></ideRespInf><infoFech><evtServTm>S</evtServTm>"
                                        "<evtServPr>N</evtServPr><evtAssDespRec>N</evtAssDespRec>"
                                        "<evtAssDespRep>N</evtAssDespRep><evtComProd>N</evtComProd><evtCPRB>N</evtCPRB>"
                                        "<evtPgtos>N</evtPgtos></infoFech>"));
}

QByteArray fR2098()
{
    // Written inline because this ideEvento has perApur but no indRetif.
    return fEvento("evtReabreEvPer", "1_03_02", "evtReabreEvPer",
                   QStringLiteral("<ideEvento><perApur>2024-04</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi>"
                                  "<verProc>1.0</verProc></ideEvento>")
                       + IdeContri);
}

// tipo fills tpEvento and versao the namespace; both are bound by the f9000 wrappers below.
QByteArray fR9000(const char *versao = "1_03_02", const char *tipo = "R-2010")
{
    return fEvento("evtExclusao", versao, "evtExclusao",
                   IdeEvento + IdeContri
                       + QStringLiteral("<infoExclusao><tpEvento>%1</tpEvento><nrRecEvt>1-00-1234-1234-1234</nrRecEvt>"
                                        "<perApur>2024-04</perApur></infoExclusao>")
                             .arg(QLatin1String(tipo)));
}

struct TCasoRegra
{
    const char *Nome;
    // A plain function pointer with no arguments, so versioned builders are reached through the
    // wrappers below.
    QByteArray (*Documento)();
    const char *De;   // replaced once in the valid document ("" for none; "~x": every element x removed)
    const char *Para;
    // May start with %P2010, %P2020, %P2060 or %P1000, which fCampo expands to the matching path
    // prefix.
    const char *Campo; // expected path; nullptr: the document must pass
    const char *Regra; // expected rule name ("" when the layout names none)
    const char *Trecho; // a piece of the expected rule text
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TCasoRegra &c, std::ostream *os) { *os << c.Nome; }

// Each wrapper binds the arguments of a builder so it fits the Documento pointer, which takes
// none.
QByteArray f2010() { return fR2010(); }
QByteArray f2010v2() { return fR2010("2_01_02"); }
QByteArray f2060() { return fR2060(); }
QByteArray f2060v2() { return fR2060("2_01_02"); }
QByteArray f9000() { return fR9000(); }
QByteArray f1070() { return fR1070(); }
QByteArray f1070v2() { return fR1070("2_01_02"); }
QByteArray f9000v2() { return fR9000("2_01_02", "R-2070"); }
// f9000v1 pairs R-2070 with 1_03_02 and f9000v2 pairs it with 2_01_02, the two sides of the same
// exclusion.
QByteArray f9000v1() { return fR9000("1_03_02", "R-2070"); }

// Prefixes shared by many expected paths; the table refers to them by placeholder and fCampo
// substitutes them.
constexpr const char *P2010 = "/Reinf/evtServTom/infoServTom/ideEstabObra/idePrestServ";
constexpr const char *P2020 = "/Reinf/evtServPrest/infoServPrest/ideEstabPrest/ideTomador";
constexpr const char *P2060 = "/Reinf/evtCPRB/infoCPRB/ideEstab";
constexpr const char *P1000 = "/Reinf/evtInfoContri/infoContri/inclusao";

// Each entry alters a valid document in one place; the test requires the expected failure to be
// among those reported and ignores any others. For example, R2010TotalBruto lowers the gross total
// to 1400,00 while the invoices still add up to 1500,00. Entries with nullptr as Campo must
// produce no failure at all, such as a zero not-withheld total given without a process.
const TCasoRegra Casos[] = {
    // Each event as the system writes it passes.
    {"R1000Valido", fR1000, "", "", nullptr, "", ""},
    {"R1070Valido", f1070, "", "", nullptr, "", ""},
    {"R1070Valido212", f1070v2, "", "", nullptr, "", ""},
    {"R2010Valido", f2010, "", "", nullptr, "", ""},
    {"R2010Valido212", f2010v2, "", "", nullptr, "", ""},
    {"R2020Valido", fR2020, "", "", nullptr, "", ""},
    {"R2060Valido", f2060, "", "", nullptr, "", ""},
    {"R2060Valido212", f2060v2, "", "", nullptr, "", ""},
    {"R2098Valido", fR2098, "", "", nullptr, "", ""},
    {"R2099Valido", fR2099, "", "", nullptr, "", ""},
    {"R9000Valido", f9000, "", "", nullptr, "", ""},
    // Layout 1.03 could still exclude R-2070; 2.1.2 cannot.
    {"R9000De2070Em103", f9000v1, "", "", nullptr, "", ""},

    // Shared parts: identifier, contributor, period, rectification, unreadable values.
    {"IdDeOutroTipoDeInscricao", f2010, "id=\"ID1", "id=\"ID2", "/Reinf/evtServTom/@id", "REGRA_VALIDA_ID_EVENTO", "36 caracteres"},
    {"IdDeOutroContribuinte", f2060, "ID111222333", "ID111222334", "/Reinf/evtCPRB/@id", "REGRA_VALIDA_ID_EVENTO", "IDTNNNN"},
    {"RaizComLetraMinuscula", f2010, "<nrInsc>11222333<", "<nrInsc>1122233a<", "/Reinf/evtServTom/ideContri/nrInsc", "", "CNPJ válido"},
    {"CpfInvalido", f2010, "<tpInsc>1</tpInsc><nrInsc>11222333<", "<tpInsc>2</tpInsc><nrInsc>11144477736<", "/Reinf/evtServTom/ideContri/nrInsc", "", "CPF válido"},
    {"R2060SoCnpj", f2060, "<tpInsc>1</tpInsc><nrInsc>11222333<", "<tpInsc>2</tpInsc><nrInsc>11144477735<", "/Reinf/evtCPRB/ideContri/tpInsc", "", "Valores válidos: 1."},
    {"PeriodoMes13", f2010, "<perApur>2024-04<", "<perApur>2024-13<", "/Reinf/evtServTom/ideEvento/perApur", "", "formato AAAA-MM"},
    {"PeriodoFuturo", f2060, "<perApur>2024-04<", "<perApur>2999-01<", "/Reinf/evtCPRB/ideEvento/perApur", "", "ano/mês corrente"},
    {"PeriodoTexto", fR2098, "<perApur>2024-04<", "<perApur>abril<", "/Reinf/evtReabreEvPer/ideEvento/perApur", "", "formato AAAA-MM"},
    {"RetificacaoSemRecibo", f2010, "<indRetif>1<", "<indRetif>2<", "/Reinf/evtServTom/ideEvento/nrRecibo", "REGRA_EVE_IND_RETIFICACAO", "{indRetif} = [2]"},
    {"TotalAusente", f2010, "<vlrTotalBaseRet>1500,00</vlrTotalBaseRet>", "", "/Reinf/evtServTom/infoServTom/ideEstabObra/idePrestServ/vlrTotalBaseRet", "", "não informado"},
    {"ValorNaoNumerico", f2010, "<vlrTotalBruto>1500,00<", "<vlrTotalBruto>mil<", "/Reinf/evtServTom/infoServTom/ideEstabObra/idePrestServ/vlrTotalBruto", "", "numérico inválido"},
    {"ValorEnorme", f2060, "<vlrRecBrutaTotal>80000,00<", "<vlrRecBrutaTotal>123456789012345678901234567890,00<", "/Reinf/evtCPRB/infoCPRB/ideEstab/vlrRecBrutaTotal", "", "numérico inválido"},
    {"ValorVazio", f2060, "<vlrCPApurTotal>22,50<", "<vlrCPApurTotal><", "/Reinf/evtCPRB/infoCPRB/ideEstab/vlrCPApurTotal", "", "numérico inválido"},

    // R-2010 and R-2020: totals, invoices, service types, inscriptions.
    {"R2010TotalBruto", f2010, "<vlrTotalBruto>1500,00<", "<vlrTotalBruto>1400,00<", "%P2010/vlrTotalBruto", "", "{vlrBruto}"},
    {"R2010TotalBase", f2010, "<vlrTotalBaseRet>1500,00<", "<vlrTotalBaseRet>1500,01<", "%P2010/vlrTotalBaseRet", "", "{vlrBaseRet}"},
    {"R2010TotalRetencao", f2010, "<vlrTotalRetPrinc>165,00<", "<vlrTotalRetPrinc>110,00<", "%P2010/vlrTotalRetPrinc", "", "{vlrRetSub}"},
    {"R2010TotalAdicionalSemAdicional", f2010, "<indCPRB>", "<vlrTotalRetAdic>5,00</vlrTotalRetAdic><indCPRB>", "%P2010/vlrTotalRetAdic", "", "{vlrAdicional}"},
    {"R2010RetencaoAcimaDe11", f2010, "<vlrRetencao>55,00<", "<vlrRetencao>55,01<", "%P2010/nfs/infoTpServ/vlrRetencao", "", "11% de {vlrBaseRet}"},
    {"R2010RetSubAcimaDaRetencao", f2010, "<vlrRetencao>110,00</vlrRetencao>", "<vlrRetencao>110,00</vlrRetencao><vlrRetSub>120,00</vlrRetSub>", "%P2010/nfs/infoTpServ/vlrRetSub", "", "{vlrRetencao}"},
    {"R2010ServicosEspeciaisAcimaDaBase", f2010, "<vlrRetencao>55,00</vlrRetencao>", "<vlrRetencao>55,00</vlrRetencao><vlrServicos15>300,00</vlrServicos15><vlrServicos20>300,00</vlrServicos20>", "%P2010/nfs/infoTpServ/vlrServicos15", "", "{vlrServicos25}"},
    {"R2010TipoDeServicoForaDaTabela06", f2010, "<tpServico>100000002<", "<tpServico>100000099<", "%P2010/nfs/infoTpServ/tpServico", "", "Tabela 06"},
    {"R2010NotaDeOutroMes", f2010, "<dtEmissaoNF>2024-04-20<", "<dtEmissaoNF>2024-05-02<", "%P2010/nfs/dtEmissaoNF", "", "mês/ano"},
    {"R2010NotaDeDataInvalida", f2010, "<dtEmissaoNF>2024-04-20<", "<dtEmissaoNF>2024-04-31<", "%P2010/nfs/dtEmissaoNF", "", "mês/ano"},
    {"R2010NotaDeValorZero", f2010, "<vlrBruto>500,00<", "<vlrBruto>0,00<", "%P2010/nfs/vlrBruto", "", "maior que zero"},
    {"R2010SemNotas", f2010, "~nfs", "", "%P2010/nfs", "", "não informado"},
    {"R2010PrestadorInvalido", f2010, "<cnpjPrestador>45763012000106<", "<cnpjPrestador>45763012000107<", "%P2010/cnpjPrestador", "", "Deve ser um CNPJ válido"},
    {"R2010PrestadorEhODeclarante", f2010, "<cnpjPrestador>45763012000106<", "<cnpjPrestador>11222333000181<", "%P2010/cnpjPrestador", "", "Não pode pertencer ao declarante"},
    {"R2010EstabelecimentoInvalido", f2010, "<nrInscEstab>11222333000262<", "<nrInscEstab>11222333000263<", "/Reinf/evtServTom/infoServTom/ideEstabObra/nrInscEstab", "", "compatível com o {tpInscEstab}"},
    {"R2010ObraComCnpj", f2010, "<indObra>0<", "<indObra>1<", "/Reinf/evtServTom/infoServTom/ideEstabObra/nrInscEstab", "", "deve ser um CNO"},
    // infoProcRetPr is required only when something was not withheld.
    {"R2010NadaDeixouDeSerRetido", f2010, "<indCPRB>", "<vlrTotalNRetPrinc>0,00</vlrTotalNRetPrinc><indCPRB>", nullptr, "", ""},
    {"R2010RetencaoNaoFeitaSemProcesso", f2010, "<indCPRB>", "<vlrTotalNRetPrinc>10,00</vlrTotalNRetPrinc><indCPRB>", "%P2010/infoProcRetPr", "", "{valorPrinc}"},
    {"R2020TomadorInvalido", fR2020, "<nrInscTomador>45763012000106<", "<nrInscTomador>4576301200010<", "%P2020/nrInscTomador", "", "compatível com {tpInscTomador}"},
    {"R2020TomadorEhODeclarante", fR2020, "<nrInscTomador>45763012000106<", "<nrInscTomador>11222333000181<", "%P2020/nrInscTomador", "", "não pertencer ao contribuinte declarante"},
    {"R2020TotalRetencao", fR2020, "<vlrTotalRetPrinc>165,00<", "<vlrTotalRetPrinc>165,10<", "%P2020/vlrTotalRetPrinc", "", "{vlrRetencao}"},
    {"R2020EstabelecimentoCnoCurto", fR2020, "<tpInscEstabPrest>1</tpInscEstabPrest><nrInscEstabPrest>11222333000262<", "<tpInscEstabPrest>4</tpInscEstabPrest><nrInscEstabPrest>12345<", "/Reinf/evtServPrest/infoServPrest/ideEstabPrest/nrInscEstabPrest", "", "{tpInscEstabPrest}"},

    // R-2060: the totals and relations of each activity code.
    {"R2060TotalApuradoEhABase", f2060, "<vlrCPApurTotal>22,50<", "<vlrCPApurTotal>1000,00<", "%P2060/vlrCPApurTotal", "", "{vlrCPRBapur}"},
    {"R2060AtividadeForaDaTabela09", f2060, "<codAtivEcon>00000025<", "<codAtivEcon>00000012<", "%P2060/tipoCod/codAtivEcon", "", "Tabela 09"},
    {"R2060AtividadeEncerrada", f2060, "<codAtivEcon>00000025<", "<codAtivEcon>00000040<", "%P2060/tipoCod/codAtivEcon", "", "Tabela 09"},
    {"R2060ReceitaDaAtividadeAcimaDoTotal", f2060, "<vlrRecBrutaTotal>80000,00<", "<vlrRecBrutaTotal>1000,00<", "%P2060/tipoCod/vlrRecBrutaAtiv", "", "{vlrRecBrutaTotal}"},
    {"R2060ExclusoesSemAjuste", f2060, "<vlrExcRecBruta>0,00<", "<vlrExcRecBruta>10,00<", "%P2060/tipoCod/vlrExcRecBruta", "", "[0] - Ajuste de redução"},
    {"R2060AdicoesSemAjuste", f2060, "<vlrAdicRecBruta>0,00</vlrAdicRecBruta><vlrBcCPRB>1000,00<", "<vlrAdicRecBruta>5,00</vlrAdicRecBruta><vlrBcCPRB>1005,00<", "%P2060/tipoCod/vlrAdicRecBruta", "", "[1] - Ajuste de adição"},
    {"R2060BaseForaDaFormula", f2060, "<vlrBcCPRB>500,00<", "<vlrBcCPRB>450,00<", "%P2060/tipoCod/vlrBcCPRB", "", "{vlrRecBrutaAtiv} + {vlrAdicRecBruta} - {vlrExcRecBruta}"},
    {"R2060DataDoAjuste", f2060, "<dtAjuste>2024-04<", "<dtAjuste>04/2024<", "%P2060/tipoCod/tipoAjuste/dtAjuste", "", "mês/ano válido"},
    {"R2060EstabelecimentoInvalido", f2060, "<nrInscEstab>11222333000181<", "<nrInscEstab>11222333000180<", "%P2060/nrInscEstab", "", "O CNPJ ou CNO deve ser válido"},
    {"R2060SemCodigo", f2060, "~tipoCod", "", "%P2060/tipoCod", "", "não informado"},

    // R-1000.
    {"R1000Classificacao21ComCnpj", fR1000, "<classTrib>99<", "<classTrib>21<", "%P1000/infoCadastro/classTrib", "", "Tabela 08"},
    {"R1000ClassificacaoForaDaTabela08", fR1000, "<classTrib>99<", "<classTrib>05<", "%P1000/infoCadastro/classTrib", "", "Tabela 08"},
    {"R1000DesoneracaoSoEm020399", fR1000, "<classTrib>99</classTrib><indEscrituracao>1</indEscrituracao><indDesoneracao>0<", "<classTrib>01</classTrib><indEscrituracao>1</indEscrituracao><indDesoneracao>1<", "%P1000/infoCadastro/indDesoneracao", "", "[02, 03, 99]"},
    {"R1000AcordoSoNa60", fR1000, "<indAcordoIsenMulta>0<", "<indAcordoIsenMulta>1<", "%P1000/infoCadastro/indAcordoIsenMulta", "", "[60]"},
    {"R1000PessoaJuridicaSemSituacao", fR1000, "<indSitPJ>0</indSitPJ>", "", "%P1000/infoCadastro/indSitPJ", "", "exclusiva para pessoa jurídica"},
    {"R1000CpfDoContato", fR1000, "<cpfCtt>11144477735<", "<cpfCtt>11144477700<", "%P1000/infoCadastro/contato/cpfCtt", "", "CPF do contato"},
    {"R1000SemTelefone", fR1000, "<foneFixo>1133334444</foneFixo>", "", "%P1000/infoCadastro/contato/foneFixo", "", "{foneCel}"},
    {"R1000TelefoneCurto", fR1000, "<foneFixo>1133334444<", "<foneFixo>33334444<", "%P1000/infoCadastro/contato/foneFixo", "", "dez dígitos"},
    {"R1000FimAntesDoInicio", fR1000, "</iniValid></idePeriodo>", "</iniValid><fimValid>2023-12</fimValid></idePeriodo>", "%P1000/idePeriodo/fimValid", "", "igual ou posterior a {iniValid}"},
    {"R1000InicioInvalido", fR1000, "<iniValid>2024-01<", "<iniValid>2024-1<", "%P1000/idePeriodo/iniValid", "", "formato AAAA-MM"},
    {"R1000SoftwareHouse", fR1000, "<cnpjSoftHouse>45763012000106<", "<cnpjSoftHouse>45763012000100<", "%P1000/infoCadastro/softHouse/cnpjSoftHouse", "", "desenvolvedora"},

    // R-1070.
    {"R1070JudicialSemAutoriaInformada", f1070, "<tpProc>1</tpProc><nrProc>0001234</nrProc><iniValid>2024-01</iniValid><indAutoria>1</indAutoria><infoSusp><codSusp>1</codSusp><indSusp>03<", "<tpProc>2</tpProc><nrProc>0001234</nrProc><iniValid>2024-01</iniValid><infoSusp><codSusp>1</codSusp><indSusp>01<", "/Reinf/evtTabProcesso/infoProcesso/inclusao/ideProcesso/indAutoria", "", "{tpProc} = [2]"},
    {"R1070AdministrativoCom01", f1070v2, "<indSusp>03<", "<indSusp>01<", "/Reinf/evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp/indSusp", "", "[03, 90, 92]"},
    {"R1070AdministrativoCom01Em103", f1070, "<indSusp>03<", "<indSusp>01<", nullptr, "", ""},
    {"R1070DuasSuspensoesSemCodigo", f1070, "<infoSusp><codSusp>1</codSusp>", "<infoSusp><indSusp>90</indSusp><dtDecisao>2024-01-10</dtDecisao><indDeposito>N</indDeposito></infoSusp><infoSusp><codSusp>1</codSusp>", "/Reinf/evtTabProcesso/infoProcesso/inclusao/ideProcesso/infoSusp/codSusp", "", "mais de uma informação"},
    {"R1070FimAntesDoInicio", f1070, "<iniValid>2024-01</iniValid>", "<iniValid>2024-01</iniValid><fimValid>2023-01</fimValid>", "/Reinf/evtTabProcesso/infoProcesso/inclusao/ideProcesso/fimValid", "", "{iniValid}"},

    // R-2098, R-2099, R-9000.
    {"R2099CpfDoResponsavel", fR2099, "<cpfResp>11144477735<", "<cpfResp>1114447773<", "/Reinf/evtFechaEvPer/ideRespInf/cpfResp", "", "CPF válido"},
    {"R2099SemInformacoes", fR2099, "~infoFech", "", "/Reinf/evtFechaEvPer/infoFech", "", "não informado"},
    {"R2098IdSemSequencia", fR2098, "2024060309300000001", "20240603093000ABCDE", "/Reinf/evtReabreEvPer/@id", "REGRA_VALIDA_ID_EVENTO", "IDTNNNN"},
    {"R9000EventoNaoExcluivel", f9000, "<tpEvento>R-2010<", "<tpEvento>R-1000<", "/Reinf/evtExclusao/infoExclusao/tpEvento", "", "Tabela 10"},
    {"R9000De2070Em212", f9000v2, "", "", "/Reinf/evtExclusao/infoExclusao/tpEvento", "", "R-2010 a R-2060"},
    {"R9000PeriodoInvalido", f9000, "<perApur>2024-04<", "<perApur>2024-04-01<", "/Reinf/evtExclusao/infoExclusao/perApur", "", "AAAA-MM"},
};

QString fCampo(const char *campo)
{
    // Paths without a placeholder pass through unchanged; "%P2060/vlrCPApurTotal" becomes
    // "/Reinf/evtCPRB/infoCPRB/ideEstab/vlrCPApurTotal".
    QString c = QString::fromUtf8(campo);
    c.replace(QStringLiteral("%P2010"), QLatin1String(P2010));
    c.replace(QStringLiteral("%P2020"), QLatin1String(P2020));
    c.replace(QStringLiteral("%P2060"), QLatin1String(P2060));
    c.replace(QStringLiteral("%P1000"), QLatin1String(P1000));
    return c;
}

// Joins the readable messages of the failures, one per line, for assertion output.
std::string fListar(const QList<rFalhaRegra> &falhas)
{
    return ValidadorRegras::fMensagens(falhas).join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The fixture adds nothing; it only names the suite of table-driven cases.
class TRegrasDoLeiaute : public ::testing::TestWithParam<TCasoRegra>
{
};

TEST_P(TRegrasDoLeiaute, AValidEventPassesAndEachFaultIsReportedWithItsFieldAndRule)
{
    const TCasoRegra &caso = GetParam();
    QByteArray documento = caso.Documento();
    // "~x" removes every x element with a lazy pattern, whose '.' does not cross line breaks,
    // which these single-line documents lack. ASSERT_LT catches a name that matched nothing, which
    // would otherwise leave the document valid and fail the case for the wrong reason.
    if (caso.De[0] == '~') {
        const QString nome = QString::fromLatin1(caso.De + 1);
        QString texto = QString::fromUtf8(documento);
        const qsizetype antes = texto.size();
        texto.remove(QRegularExpression(QStringLiteral("<%1>.*?</%1>").arg(nome)));
        ASSERT_LT(texto.size(), antes);
        documento = texto.toUtf8();
    } else if (*caso.De) {
        ASSERT_TRUE(documento.contains(caso.De)) << caso.De;
        documento.replace(documento.indexOf(caso.De), qsizetype(qstrlen(caso.De)), caso.Para);
    }
    // Called with the document alone, so the version is taken from its namespace, which the
    // 2_01_02 variants rely on.
    const ValidadorRegras::rLeitura leitura = ValidadorRegras::fValidar(documento);
    // Erro is for documents that cannot be read at all; rule failures are listed per event
    // instead.
    ASSERT_TRUE(leitura.Erro.isEmpty()) << leitura.Erro.toStdString();
    // A single-event document yields exactly one result.
    ASSERT_EQ(leitura.Eventos.size(), 1);
    const QList<rFalhaRegra> &falhas = leitura.Eventos.first().Falhas;
    // A nullptr Campo means the document must pass with no failures, not merely without a given
    // one.
    if (!caso.Campo) {
        EXPECT_TRUE(falhas.isEmpty()) << fListar(falhas);
        return;
    }
    const QString campo = fCampo(caso.Campo);
    bool achou = false;
    // A failure matches only on the exact path, the exact rule name (an empty Regra matches only a
    // failure naming no rule) and a message containing Trecho; one match among all failures is
    // enough.
    for (const rFalhaRegra &f : falhas)
        achou |= f.Campo == campo && f.Regra == QString::fromUtf8(caso.Regra)
                 && f.Mensagem.contains(QString::fromUtf8(caso.Trecho));
    // On a miss, prints what was expected next to every failure reported.
    EXPECT_TRUE(achou) << "esperado " << campo.toStdString() << " [" << caso.Regra << "] " << caso.Trecho
                       << "\nobtido:\n"
                       << fListar(falhas);
}

// Test names come from Nome, so each must be unique and a valid identifier for gtest.
INSTANTIATE_TEST_SUITE_P(Casos, TRegrasDoLeiaute, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<TCasoRegra> &i) { return std::string(i.param.Nome); });

// Documents that cannot be checked get a message, never a pass.
struct TCasoIlegivel
{
    const char *Nome;
    QByteArray Documento;
    // A layout version requested by the caller, empty for none; a dotted request such as 2.1.2 is
    // reported as 2_01_02 when the document holds another version.
    const char *Versao;
    const char *Trecho;
};

void PrintTo(const TCasoIlegivel &c, std::ostream *os) { *os << c.Nome; }

class TDocumentoIlegivel : public ::testing::TestWithParam<TCasoIlegivel>
{
};

TEST_P(TDocumentoIlegivel, GetsAClearMessage)
{
    const ValidadorRegras::rLeitura leitura =
        ValidadorRegras::fValidar(GetParam().Documento, QString::fromUtf8(GetParam().Versao));
    // Only Erro is checked, as the message a reader gets; Eventos is not examined.
    EXPECT_TRUE(leitura.Erro.contains(QString::fromUtf8(GetParam().Trecho))) << leitura.Erro.toStdString();
}

// The cases cover input that is not XML, empty, cut after 200 bytes, without any event, of an
// event type or version not known, of a version other than the one requested, a requested version
// not known, and nesting 500 levels deep.
INSTANTIATE_TEST_SUITE_P(
    Casos, TDocumentoIlegivel,
    ::testing::Values(
        TCasoIlegivel{"NaoEhXml", QByteArray("isto não é xml"), "", "XML"},
        TCasoIlegivel{"Vazio", QByteArray(), "", "XML"},
        TCasoIlegivel{"XmlTruncado", fR2010().left(200), "", "XML válido"},
        TCasoIlegivel{"SemEvento", QByteArray("<Reinf><nada/></Reinf>"), "", "Nenhum evento"},
        TCasoIlegivel{"EventoDesconhecido",
                      fEvento("evtPgtosDivs", "1_03_02", "evtPgtosDivs", IdeEventoPeriodo + IdeContri), "",
                      "evtPgtosDivs"},
        TCasoIlegivel{"VersaoDesconhecida", fR2010("9_99_99"), "", "9_99_99"},
        TCasoIlegivel{"OutraVersaoPedida", fR2010("1_03_02"), "2.1.2", "não da versão 2_01_02"},
        TCasoIlegivel{"VersaoPedidaInexistente", fR2010("1_03_02"), "7.0", "Versão de leiaute desconhecida"},
        TCasoIlegivel{"AninhamentoSemFim", QByteArray("<a>").repeated(500) + QByteArray("</a>").repeated(500), "",
                      "aninhado"}),
    [](const ::testing::TestParamInfo<TCasoIlegivel> &i) { return std::string(i.param.Nome); });

TEST(ValidadorRegras, ABatchGivesEachEventItsOwnResultAndPaths)
{
    // The batch envelope wraps each event in an evento element with its own id attribute, distinct
    // from the event's Id.
    QByteArray lote = "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_02\">"
                      "<envioLoteEventos><eventos><evento id=\"A\">";
    // The same change as R2060TotalApuradoEhABase: 1000,00 no longer equals 15,00 + 7,50, giving
    // the one failure expected below.
    QByteArray errado = fR2060();
    errado.replace("<vlrCPApurTotal>22,50<", "<vlrCPApurTotal>1000,00<");
    // mid from "<Reinf" drops each event's XML declaration, which may appear only at the very
    // start of a document, before nesting the event.
    lote += fR2010().mid(fR2010().indexOf("<Reinf")) + "</evento><evento id=\"B\">" + errado.mid(errado.indexOf("<Reinf"))
            + "</evento></eventos></envioLoteEventos></Reinf>";
    const ValidadorRegras::rLeitura leitura = ValidadorRegras::fValidar(lote);
    ASSERT_TRUE(leitura.Erro.isEmpty()) << leitura.Erro.toStdString();
    // Each embedded event is read on its own, giving one result per event.
    ASSERT_EQ(leitura.Eventos.size(), 2);
    // Results follow the order of the events in the batch and name each by its R code.
    EXPECT_EQ(leitura.Eventos[0].Evento, QStringLiteral("R-2010"));
    // The valid R-2010 keeps an empty failure list even though the other event in the same batch
    // fails.
    EXPECT_TRUE(leitura.Eventos[0].Falhas.isEmpty()) << fListar(leitura.Eventos[0].Falhas);
    EXPECT_EQ(leitura.Eventos[1].Evento, QStringLiteral("R-2060"));
    // Id is the event's own id attribute, not the batch's "B".
    EXPECT_EQ(leitura.Eventos[1].Id, QString::fromLatin1(Id));
    // Versao is the underscore form found in the event's namespace.
    EXPECT_EQ(leitura.Eventos[1].Versao, QStringLiteral("1_03_02"));
    ASSERT_EQ(leitura.Eventos[1].Falhas.size(), 1) << fListar(leitura.Eventos[1].Falhas);
    // The path starts at the event's Reinf root, not at the batch envelope.
    EXPECT_EQ(leitura.Eventos[1].Falhas[0].Campo, QString::fromLatin1(P2060) + QStringLiteral("/vlrCPApurTotal"));
}
