/*
 * Checks the conversions between the Reinf enums and their layout codes: enum to code, version to
 * text and to number, code to enum ignoring case, enums to and from member names, and event types
 * to their code, XML element and schema. fCodigo throws EConversaoReinf for a value outside its
 * table. By contrast, fClassTribCodigo, fNomeMembro and fTipoEventoParaSchema answer with an empty
 * string or schErro, and fValorDoCodigo reports a miss through its flag.
 */
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TevtInfoContri.h"
#include "reinf/documents/TevtTabProcesso.h"

#include <gtest/gtest.h>

namespace {

TEST(TabelasReinf, codigosPorPosicao)
{
    // Codes are text and not always numbers: TtpSimNao gives N, and TindSusp keeps a leading zero,
    // as in 08.
    EXPECT_EQ(fCodigo(TtpInsc::tiCNO), QStringLiteral("4"));
    EXPECT_EQ(fCodigo(TtpSimNao::tpNao), QStringLiteral("N"));
    EXPECT_EQ(fCodigo(TindSusp::siSemSuspensaoDaExigibilidade), QStringLiteral("92"));
    EXPECT_EQ(fCodigo(TindSusp::siSentencaMandadoSegurancaFavoravelContribuinte), QStringLiteral("08"));
    EXPECT_EQ(fCodigo(TindSitPJ::spIncorporacao), QStringLiteral("4"));
    EXPECT_EQ(fVersaoReinfParaStr(TVersaoReinf::v1_03_02), QStringLiteral("1_03_02"));
    // The same version reads as 1_03_02 in text and as 1.32 as a number.
    EXPECT_DOUBLE_EQ(fVersaoReinfParaDbl(TVersaoReinf::v1_03_02), 1.32);
}

TEST(TabelasReinf, valorForaDaTabelaLevantaErroDeConversao)
{
    try {
        // 7 lies outside TindSitPJ, so the exception carries the table name, the value, and a
        // message naming the table.
        fCodigo(static_cast<TindSitPJ>(7));
        FAIL() << "sem erro";
    } catch (const EConversaoReinf &e) {
        EXPECT_EQ(e.Tabela(), QStringLiteral("TindSitPJ"));
        EXPECT_EQ(e.Valor(), 7);
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("TindSitPJ")));
    }
    // A negative value is refused the same way.
    EXPECT_THROW(fCodigo(static_cast<TtpAmb>(-1)), EConversaoReinf);
}

TEST(TabelasReinf, classTribForaDaTabelaDaCodigoVazio)
{
    EXPECT_EQ(fClassTribCodigo(TpClassTrib::ct99), QStringLiteral("99"));
    // Unlike fCodigo, an unknown classification yields an empty string and no exception.
    EXPECT_EQ(fClassTribCodigo(static_cast<TpClassTrib>(20)), QString());
}

TEST(TabelasReinf, leituraSemDiferencaDeCaixa)
{
    bool achou = false;
    // Codes are matched without regard to case, and achou reports whether a match was found.
    EXPECT_EQ(fValorDoCodigo<TtpSimNao>(QStringLiteral("n"), &achou), TtpSimNao::tpNao);
    EXPECT_TRUE(achou);
    // An unknown code still returns tiCNPJ, with achou false, so only the flag tells a miss apart
    // from a real tiCNPJ.
    EXPECT_EQ(fValorDoCodigo<TtpInsc>(QStringLiteral("9"), &achou), TtpInsc::tiCNPJ);
    EXPECT_FALSE(achou);
}

TEST(TabelasReinf, nomesDosMembros)
{
    EXPECT_EQ(fMembroPorNome<TTipoOperacao>(QStringLiteral("toAlteracao")), TTipoOperacao::toAlteracao);
    // Member names must match exactly, case included, and a miss gives an empty optional.
    EXPECT_FALSE(fMembroPorNome<TTipoOperacao>(QStringLiteral("toalteracao")).has_value());
    EXPECT_EQ(fNomeMembro(TtpInsc::tiCPF), QStringLiteral("tiCPF"));
    // A value with no member gives an empty name.
    EXPECT_TRUE(fNomeMembro(static_cast<TtpInsc>(3)).isEmpty());
}

TEST(TabelasReinf, tiposDeEventoSchemasEElementos)
{
    struct Caso { TTipoEvento tipo; const char *codigo; const char *elemento; const char *schema; };
    // Element and schema names differ for several kinds; for example, R-2010 is written as
    // evtServTom but validated with evtTomadorServicos.
    const Caso casos[] = {
        {TTipoEvento::teR1000, "R-1000", "evtInfoContri", "evtInfoContribuinte"},
        {TTipoEvento::teR1070, "R-1070", "evtTabProcesso", "evtTabProcesso"},
        {TTipoEvento::teR2010, "R-2010", "evtServTom", "evtTomadorServicos"},
        {TTipoEvento::teR2020, "R-2020", "evtServPrest", "evtPrestadorServicos"},
        {TTipoEvento::teR2060, "R-2060", "evtCPRB", "evtInfoCPRB"},
        {TTipoEvento::teR2070, "R-2070", "evtPgtosDivs", "evtPgtosDivs"},
        {TTipoEvento::teR2098, "R-2098", "evtReabreEvPer", "evtReabreEvPer"},
        {TTipoEvento::teR2099, "R-2099", "evtFechaEvPer", "evtFechamento"},
        {TTipoEvento::teR9000, "R-9000", "evtExclusao", "evtExclusao"},
        {TTipoEvento::teR4010, "R-4010", "evtRetPF", "evt4010PagtoBeneficiarioPF"},
        {TTipoEvento::teR4020, "R-4020", "evtRetPJ", "evt4020PagtoBeneficiarioPJ"},
        {TTipoEvento::teR4040, "R-4040", "evtBenefNId", "evt4040PagtoBenefNaoIdentificado"},
        {TTipoEvento::teR4080, "R-4080", "evtRetRec", "evt4080RetencaoRecebimento"},
        {TTipoEvento::teR4099, "R-4099", "evtFech", "evt4099FechamentoDirf"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(fTipoEventoParaStr(c.tipo), QLatin1String(c.codigo));
        EXPECT_EQ(fElementoEvento(c.tipo), QLatin1String(c.elemento));
        EXPECT_EQ(fNomeSchema(fTipoEventoParaSchema(c.tipo)), QLatin1String(c.schema));
    }
    // Past the last kind there is no schema.
    EXPECT_EQ(fTipoEventoParaSchema(static_cast<TTipoEvento>(20)), TReinfSchema::schErro);
    // Of the kinds checked, R-4010 and R-4099 count as retention events, while R-2099 and R-9000
    // do not.
    EXPECT_TRUE(fEventoRetencao(TTipoEvento::teR4010));
    EXPECT_TRUE(fEventoRetencao(TTipoEvento::teR4099));
    EXPECT_FALSE(fEventoRetencao(TTipoEvento::teR2099));
    EXPECT_FALSE(fEventoRetencao(TTipoEvento::teR9000));
}

} // namespace
