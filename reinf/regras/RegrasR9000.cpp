// R-9000, the exclusion of a sent event.
#include "reinf/regras/RegrasEventos.h"

#include <QDate>

namespace {

const QString TextoTpEvento = QStringLiteral(
    "Deve existir na Tabela 10. Deve ser um dos eventos: R-2010 a R-2060, R-3010 e R-4010 a R-4080.");
const QString TextoPerApur = QStringLiteral(
    "Informar o período de referência das informações no formato AAAA-MM, exceto se {tpEvento} = [R-3010], "
    "situação em que deve ser informado no formato AAAA-MM-DD.");

} // namespace

namespace RegrasEventos {

// Validates an exclusion event: the contributor header without a period, the event type against
// the list excludable under the layout in versao, the presence of the receipt number, and perApur
// in a format that depends on the type.
void pR9000(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    RegrasComuns::pIdentificacao(c, evento, false);
    const TNoXml *info = c.fExigir(evento, "infoExclusao");
    if (!info)
        return;
    // Event types accepted in every layout. Matching is exact, so a type written without the
    // hyphen fails.
    QStringList excluiveis = {QStringLiteral("R-2010"), QStringLiteral("R-2020"), QStringLiteral("R-2030"),
                              QStringLiteral("R-2040"), QStringLiteral("R-2050"), QStringLiteral("R-2055"),
                              QStringLiteral("R-2060"), QStringLiteral("R-3010"), QStringLiteral("R-4010"),
                              QStringLiteral("R-4020"), QStringLiteral("R-4040"), QStringLiteral("R-4080")};
    // Layout 1.03 still had the payments of R-2070 and the tables R-1070 to exclude.
    if (versao.startsWith(u"1_"))
        excluiveis << QStringLiteral("R-2070") << QStringLiteral("R-1070");
    const TNoXml *tipo = c.fExigir(*info, "tpEvento");
    if (tipo && !excluiveis.contains(tipo->Texto))
        c.pFalha(*tipo, TextoTpEvento);
    c.fExigir(*info, "nrRecEvt");
    const TNoXml *periodo = c.fExigir(*info, "perApur");
    if (!periodo)
        return;
    // When tpEvento is missing, the monthly AAAA-MM format is applied.
    const bool diario = tipo && tipo->Texto == u"R-3010";
    // R-3010 takes a full ISO date, AAAA-MM-DD. Other types go through RegrasComuns::fPeriodo,
    // which accepts only AAAA-MM with a year from 1900.
    const bool valido = diario ? QDate::fromString(periodo->Texto, Qt::ISODate).isValid()
                               : RegrasComuns::fPeriodo(periodo->Texto).has_value();
    if (!valido)
        c.pFalha(*periodo, TextoPerApur);
}

} // namespace RegrasEventos
