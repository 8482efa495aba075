/*
 * Converts the shared enumerations to their text codes, event elements, schemas and numeric
 * versions. Text codes come from the code tables through fCodigo. fElementoEvento,
 * fTipoEventoParaSchema and fEventoRetencao rely on the ordinals of TTipoEvento, so they depend on
 * its enumerator order. Out-of-range values raise EConversaoReinf.
 */
#include "reinf/documents/ConversaoReinf.h"

namespace {
// Indexed by the ordinal of TTipoEvento: position 1, "evtFechaEvPer", belongs to teR2099 because
// teR2099 is the second enumerator, and the last five serve the withholdings.
constexpr std::array<const char *, 20> ElementosEvento{
    "evtInfoContri", "evtFechaEvPer", "evtTabProcesso", "evtServTom", "evtServPrest",
    "evtAssocDespRec", "evtAssocDespRep", "evtComProd", "evtCPRB", "evtPgtosDivs",
    "evtReabreEvPer", "evtEspDesportivo", "evtTotal", "evtTotalContrib", "evtExclusao",
    "evtRetPF", "evtRetPJ", "evtBenefNId", "evtRetRec", "evtFech"};
}

QString fTipoEventoParaStr(TTipoEvento tipo)
{
    return fCodigo(tipo);
}

QString fElementoEvento(TTipoEvento tipo)
{
    const int i = static_cast<int>(tipo);
    // A value cast from an integer outside 0 to 19 throws instead of reading past the array.
    if (i < 0 || i >= static_cast<int>(ElementosEvento.size()))
        throw EConversaoReinf(QStringLiteral("TTipoEvento"), i);
    return QString::fromLatin1(ElementosEvento[static_cast<std::size_t>(i)]);
}

TReinfSchema fTipoEventoParaSchema(TTipoEvento tipo)
{
    switch (tipo) {
    case TTipoEvento::teR4010: return TReinfSchema::sch4010PagtoBeneficiarioPF;
    case TTipoEvento::teR4020: return TReinfSchema::sch4020PagtoBeneficiarioPJ;
    case TTipoEvento::teR4040: return TReinfSchema::sch4040PagtoBenefNaoIdentificado;
    case TTipoEvento::teR4080: return TReinfSchema::sch4080RetencaoRecebimento;
    case TTipoEvento::teR4099: return TReinfSchema::sch4099FechamentoDirf;
    default: break;
    }
    // For teR1000 to teR9000, ordinals 0 to 14, the schema has the same ordinal: teR2010 (3) gives
    // schevtTomadorServicos (3).
    const int i = static_cast<int>(tipo);
    if (i >= 0 && i <= static_cast<int>(TTipoEvento::teR9000))
        return static_cast<TReinfSchema>(i);
    return TReinfSchema::schErro;
}

bool fEventoRetencao(TTipoEvento tipo)
{
    // The withholdings must stay contiguous, from teR4010 (15) to teR4099 (19).
    return static_cast<int>(tipo) >= static_cast<int>(TTipoEvento::teR4010)
           && static_cast<int>(tipo) <= static_cast<int>(TTipoEvento::teR4099);
}

QString fNomeSchema(TReinfSchema schema)
{
    return fCodigo(schema);
}

QString fVersaoReinfParaStr(TVersaoReinf versao)
{
    return fCodigo(versao);
}

double fVersaoReinfParaDbl(TVersaoReinf versao)
{
    switch (versao) {
    case TVersaoReinf::v1_02_00: return 1.2;
    case TVersaoReinf::v1_03_00: return 1.3;
    case TVersaoReinf::v1_03_02: return 1.32;
    case TVersaoReinf::v2_01_02: return 2.12;
    }
    // Reached only by a value outside the four named versions, such as one cast from an integer.
    throw EConversaoReinf(QStringLiteral("TVersaoReinf"), static_cast<int>(versao));
}

bool fLeiaute2(TVersaoReinf versao)
{
    // Compares ordinals, so any layout added after v2_01_02 also counts as layout 2.
    return static_cast<int>(versao) >= static_cast<int>(TVersaoReinf::v2_01_02);
}
