// R-2098 and R-2099, the reopening and the closing of the periodic events.
#include "reinf/regras/RegrasEventos.h"

namespace {

const QString TextoCpfResp = QStringLiteral("Deve ser um número de CPF válido.");
const QString TextoTelefone = QStringLiteral(
    "Se preenchido, deve conter apenas números com o mínimo de dez dígitos.");

} // namespace

namespace RegrasEventos {

void pR2098(TConferencia &c, const TNoXml &evento, const QString &)
{
    RegrasComuns::pIdentificacao(c, evento, false);
    // The period returned is not used by this event, so the cast discards it explicitly.
    static_cast<void>(RegrasComuns::pIdeEventoPeriodico(c, evento));
}

void pR2099(TConferencia &c, const TNoXml &evento, const QString &)
{
    RegrasComuns::pIdentificacao(c, evento, false);
    static_cast<void>(RegrasComuns::pIdeEventoPeriodico(c, evento));
    // ideRespInf is optional: its CPF and phone are checked only when the group is present, while
    // infoFech is demanded either way.
    if (const TNoXml *resp = evento.fFilho(u"ideRespInf")) {
        c.pCpf(*resp, "cpfResp", true, TextoCpfResp);
        c.pTelefone(*resp, "telefone", TextoTelefone);
    }
    c.fExigir(evento, "infoFech");
}

} // namespace RegrasEventos
