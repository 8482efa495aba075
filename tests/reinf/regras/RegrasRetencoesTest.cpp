/*
 * Runs each row of a table of cases through the rule validator. A builder yields a valid Reinf
 * event of the withholdings family, and the row may swap one text fragment for another to plant a
 * fault. The parameterized test then validates the bytes and looks for a failure on the expected
 * field path whose message holds the expected snippet. Rows with no field demand that the event
 * pass with no failure at all, and each row's Nome becomes the generated test's name.
 */
#include "reinf/regras/ValidadorRegras.h"

#include <gtest/gtest.h>

#include <QString>

// The rules of the withholdings family: a valid event of each kind passes, and each fault
// planted in it is reported on its field.

namespace {

// Every built event carries this same id attribute, and no case alters it.
const char *const Id = "ID1112223330000002026060309300000001";

// Wraps a body in the Reinf root and the event element. The namespace is the schema name followed
// by /v and the layout version, and the element gets the shared id. For example, fEvento("evtX",
// "evtY", "<a/>") gives a root whose namespace ends in evtX/v2_01_02, holding <evtY
// id=...><a/></evtY>. The default version is the one the valid cases use, and fR4020v1 passes an
// older one.
QByteArray fEvento(const char *schema, const char *elemento, const QString &corpo, const char *versao = "2_01_02")
{
    return (QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/%1/v%2\"><%3 id=\"%4\">")
                .arg(QLatin1String(schema), QLatin1String(versao), QLatin1String(elemento), QLatin1String(Id))
            + corpo + QStringLiteral("</%1></Reinf>").arg(QLatin1String(elemento)))
        .toUtf8();
}

// Header shared by the R-4010, R-4020, R-4040 and R-4080 builders. It opens ideEstab but leaves it
// open, so each body must end with </ideEstab>. R-4099 has no establishment and writes its own
// header without indRetif.
const QString Cabecalho = QStringLiteral(
    "<ideEvento><indRetif>1</indRetif><perApur>2026-05</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi>"
    "<verProc>1.0</verProc></ideEvento><ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>"
    "<ideEstab><tpInscEstab>1</tpInscEstab><nrInscEstab>11222333000181</nrInscEstab>");

// Valid R-4020 payment at a chosen layout version. Every base equals the gross 3000,00 and each
// withheld amount stays below its base, so the above-the-base cases only need to raise one value.
// Amounts use a decimal comma.
QByteArray fR4020Em(const char *versao)
{
    return fEvento("evt4020PagtoBeneficiarioPJ", "evtRetPJ",
                   Cabecalho + QStringLiteral(
                       "<ideBenef><cnpjBenef>45763012000106</cnpjBenef><idePgto><natRend>17099</natRend>"
                       "<infoPgto><dtFG>2026-05-10</dtFG><vlrBruto>3000,00</vlrBruto><retencoes>"
                       "<vlrBaseIR>3000,00</vlrBaseIR><vlrIR>36,00</vlrIR><vlrBaseCSLL>3000,00</vlrBaseCSLL>"
                       "<vlrCSLL>30,00</vlrCSLL><vlrBaseCofins>3000,00</vlrBaseCofins><vlrCofins>90,00</vlrCofins>"
                       "<vlrBasePP>3000,00</vlrBasePP><vlrPP>19,50</vlrPP></retencoes></infoPgto></idePgto>"
                       "</ideBenef></ideEstab>"),
                   versao);
}

QByteArray fR4020()
{
    return fR4020Em("2_01_02");
}

QByteArray fR4020v1()
{
    return fR4020Em("1_03_02");
}

// Valid R-4010 payment to a person. The taxable income equals the gross income, so raising
// vlrRendTrib by one cent is enough to exceed it.
QByteArray fR4010()
{
    return fEvento("evt4010PagtoBeneficiarioPF", "evtRetPF",
                   Cabecalho + QStringLiteral(
                       "<ideBenef><cpfBenef>11144477735</cpfBenef><idePgto><natRend>12001</natRend>"
                       "<infoPgto><dtFG>2026-05-15</dtFG><vlrRendBruto>80000,00</vlrRendBruto>"
                       "<vlrRendTrib>80000,00</vlrRendTrib><vlrIR>8000,00</vlrIR></infoPgto></idePgto>"
                       "</ideBenef></ideEstab>"));
}

// Valid R-4040 payment using natRend 19009, the nature that the cases accept here but refuse in
// R-4080.
QByteArray fR4040()
{
    return fEvento("evt4040PagtoBenefNaoIdentificado", "evtBenefNId",
                   Cabecalho + QStringLiteral(
                       "<ideNat><natRend>19009</natRend><infoPgto><dtFG>2026-05-03</dtFG><vlrLiq>650,00</vlrLiq>"
                       "<vlrBaseIR>1000,00</vlrBaseIR><vlrIR>350,00</vlrIR><descr>Sem comprovante</descr></infoPgto>"
                       "</ideNat></ideEstab>"));
}

QByteArray fR4080()
{
    return fEvento("evt4080RetencaoRecebimento", "evtRetRec",
                   Cabecalho + QStringLiteral(
                       "<ideFont><cnpjFont>45763012000106</cnpjFont><ideRend><natRend>20001</natRend><infoRec>"
                       "<dtFG>2026-05-08</dtFG><vlrBruto>10000,00</vlrBruto><vlrBaseIR>10000,00</vlrBaseIR>"
                       "<vlrIR>150,00</vlrIR></infoRec></ideRend></ideFont></ideEstab>"));
}

// Valid R-4099 closing with fechRet 0. The cases also accept 1 and refuse 2.
QByteArray fR4099()
{
    return fEvento("evt4099FechamentoDirf", "evtFech",
                   QStringLiteral("<ideEvento><perApur>2026-05</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi>"
                                  "<verProc>1.0</verProc></ideEvento><ideContri><tpInsc>1</tpInsc>"
                                  "<nrInsc>11222333</nrInsc></ideContri><ideRespInf><nmResp>Ana</nmResp>"
                                  "<cpfResp>11144477735</cpfResp></ideRespInf><infoFech><fechRet>0</fechRet>"
                                  "</infoFech>"));
}

// Paths of idePgto in R-4020 and R-4010, substituted for %P4020 and %P4010 in a case's field.
constexpr const char *P4020 = "/Reinf/evtRetPJ/ideEstab/ideBenef/idePgto";
constexpr const char *P4010 = "/Reinf/evtRetPF/ideEstab/ideBenef/idePgto";

// One row of the table: which builder to call, the fragment to plant, and the field path and
// message snippet the validator must report.
struct rCaso
{
    const char *Nome;
    QByteArray (*Documento)();
    const char *De;   // replaced by Para; empty: the document as it is
    const char *Para;
    const char *Campo; // nullptr: no failure at all; "%P" is the event's idePgto path
    // Text the reported message must contain, such as a field name in braces or a quoted tax name,
    // as the validator writes them.
    const char *Trecho;
};

// The replacement acts on every occurrence of De. So the date cases that swap "2026-05" move both
// perApur and dtFG: in NaturezaForaDeVigencia, 2026-05-15 becomes 2023-01-15, still inside the new
// period, which leaves only the nature out of force.
const rCaso Casos[] = {
    {"R4020Valido", fR4020, "", "", nullptr, ""},
    {"R4010Valido", fR4010, "", "", nullptr, ""},
    {"R4040Valido", fR4040, "", "", nullptr, ""},
    {"R4080Valido", fR4080, "", "", nullptr, ""},
    {"R4099Valido", fR4099, "", "", nullptr, ""},
    {"R4099Reabertura", fR4099, "<fechRet>0<", "<fechRet>1<", nullptr, ""},

    // The nature: in the table, in force at the date, of this event.
    {"NaturezaInexistente", fR4020, "<natRend>17099<", "<natRend>17098<", "%P4020/natRend", "existente na Tabela 01"},
    {"NaturezaDeOutroEvento", fR4020, "<natRend>17099<", "<natRend>10001<", "%P4020/natRend",
     "não pode ser informada no evento R-4020"},
    {"NaturezaDePessoaJuridicaEmR4010", fR4010, "<natRend>12001<", "<natRend>15001<", "%P4010/natRend",
     "não pode ser informada no evento R-4010"},
    {"NaturezaForaDeVigencia", fR4010, "2026-05", "2023-01", "%P4010/natRend", "não está em vigor"},
    {"NaturezaDeNaoIdentificadoEmR4080", fR4080, "<natRend>20001<", "<natRend>19009<",
     "/Reinf/evtRetRec/ideEstab/ideFont/ideRend/natRend", "R-4080"},

    // Dates and amounts.
    {"DataForaDoPeriodo", fR4020, "<dtFG>2026-05-10<", "<dtFG>2026-06-01<", "%P4020/infoPgto/dtFG", "{perApur}"},
    {"ValorNegativo", fR4020, "<vlrBruto>3000,00<", "<vlrBruto>-3000,00<", "%P4020/infoPgto/vlrBruto", ""},
    {"IRMaiorQueABase", fR4020, "<vlrIR>36,00<", "<vlrIR>3036,00<", "%P4020/infoPgto/retencoes/vlrIR", "{vlrBaseIR}"},
    {"CsllMaiorQueABase", fR4020, "<vlrCSLL>30,00<", "<vlrCSLL>3000,01<", "%P4020/infoPgto/retencoes/vlrCSLL",
     "{vlrBaseCSLL}"},
    {"BaseZero", fR4020, "<vlrBasePP>3000,00<", "<vlrBasePP>0,00<", "%P4020/infoPgto/retencoes/vlrBasePP",
     "maior que 0"},
    {"TributoQueANaturezaNaoAdmite", fR4020, "<natRend>17099<", "<natRend>15001<",
     "%P4020/infoPgto/retencoes/vlrCSLL", "\"CSLL\""},
    {"DividendoComIRAntesDe2026", fR4010, "2026-05", "2025-05", "%P4010/infoPgto/vlrIR", "\"IR\""},
    {"RendimentoTributavelMaiorQueOBruto", fR4010, "<vlrRendTrib>80000,00<", "<vlrRendTrib>80000,01<",
     "%P4010/infoPgto/vlrRendBruto", "{vlrRendTrib}"},
    {"DecisaoJudicialSemIndicativo", fR4010, "<natRend>12001<", "<natRend>11001<", "%P4010/infoPgto/indJud", "11001"},
    {"IndicativoJudicialInvalido", fR4020, "<vlrBruto>3000,00</vlrBruto>", "<vlrBruto>3000,00</vlrBruto><indJud>X</indJud>",
     "%P4020/infoPgto/indJud", "S, N"},
    {"R4040IRMaiorQueABase", fR4040, "<vlrIR>350,00<", "<vlrIR>1350,00<",
     "/Reinf/evtBenefNId/ideEstab/ideNat/infoPgto/vlrIR", "{vlrBaseIR}"},

    // The beneficiary and the paying source.
    {"CnpjDoBeneficiario", fR4020, "<cnpjBenef>45763012000106<", "<cnpjBenef>45763012000100<",
     "/Reinf/evtRetPJ/ideEstab/ideBenef/cnpjBenef", "CNPJ válido"},
    {"BeneficiarioSemNumeroNemNome", fR4010, "<cpfBenef>11144477735</cpfBenef>", "",
     "/Reinf/evtRetPF/ideEstab/ideBenef/nmBenef", "{cpfBenef}"},
    {"BeneficiarioSoPeloNome", fR4010, "<cpfBenef>11144477735</cpfBenef>", "<nmBenef>Maria</nmBenef>", nullptr, ""},
    {"FonteInvalida", fR4080, "<cnpjFont>45763012000106<", "<cnpjFont>4576301200010<",
     "/Reinf/evtRetRec/ideEstab/ideFont/cnpjFont", "CNPJ válido"},

    // The closing.
    {"R4099FechRetInvalido", fR4099, "<fechRet>0<", "<fechRet>2<", "/Reinf/evtFech/infoFech/fechRet", "0, 1"},
    {"R4099CpfDoResponsavel", fR4099, "<cpfResp>11144477735<", "<cpfResp>11144477730<", "/Reinf/evtFech/ideRespInf/cpfResp",
     "CPF válido"},
    {"R4020NoLeiaute103", fR4020v1, "", "", "/Reinf/evtRetPJ", "leiaute 2.1.2"},
};

// Empty fixture: every row of Casos is a separate instance of the single test below.
class RegrasRetencoes : public testing::TestWithParam<rCaso>
{
};

TEST_P(RegrasRetencoes, UmEventoValidoPassaECadaFalhaEApontadaNoSeuCampo)
{
    const rCaso &caso = GetParam();
    QByteArray documento = caso.Documento();
    // An empty De leaves the document untouched. The assertion makes sure the fault really lands.
    // If a builder changes and the fragment is gone, replace would do nothing and the case would
    // quietly validate a valid event.
    if (*caso.De) {
        ASSERT_TRUE(documento.contains(caso.De)) << caso.De;
        documento.replace(caso.De, caso.Para);
    }
    // The reading must succeed with no read error and exactly one event, so the failures examined
    // come from the rules and not from parsing.
    const ValidadorRegras::rLeitura leitura = ValidadorRegras::fValidar(documento);
    ASSERT_TRUE(leitura.Erro.isEmpty()) << leitura.Erro.toStdString();
    ASSERT_EQ(leitura.Eventos.size(), 1);
    const QList<rFalhaRegra> &falhas = leitura.Eventos.first().Falhas;
    // All messages joined by newlines, printed whenever an expectation fails.
    const std::string lista = ValidadorRegras::fMensagens(falhas).join(QLatin1Char('\n')).toStdString();
    // A null field means the event must produce no failure at all, not just none on some field.
    if (!caso.Campo) {
        EXPECT_TRUE(falhas.isEmpty()) << lista;
        return;
    }
    // Expands the placeholders, so "%P4020/natRend" becomes
    // "/Reinf/evtRetPJ/ideEstab/ideBenef/idePgto/natRend". Paths without a placeholder are used as
    // written.
    QString campo = QString::fromLatin1(caso.Campo);
    campo.replace(QStringLiteral("%P4020"), QLatin1String(P4020));
    campo.replace(QStringLiteral("%P4010"), QLatin1String(P4010));
    // The case passes if any failure matches both the field and the snippet, so other failures on
    // the same event do not fail it. Trecho is read as UTF-8 because the snippets hold accented
    // text.
    bool achou = false;
    for (const rFalhaRegra &f : falhas)
        achou |= f.Campo == campo && f.Mensagem.contains(QString::fromUtf8(caso.Trecho));
    EXPECT_TRUE(achou) << "esperado " << campo.toStdString() << ": " << caso.Trecho << "\nobtido:\n" << lista;
}

// Test names come from Nome, so each must be unique and made only of the letters, digits or
// underscores that gtest accepts.
INSTANTIATE_TEST_SUITE_P(Casos, RegrasRetencoes, testing::ValuesIn(Casos),
                         [](const testing::TestParamInfo<rCaso> &i) { return std::string(i.param.Nome); });

} // namespace
