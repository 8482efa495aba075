// R-2020, services provided with assignment of labour.
#include "reinf/regras/RegrasEventos.h"

namespace {

const QString TextoNrInscEstab = QStringLiteral(
    "A inscrição informada deve ser compatível com o {tpInscEstabPrest}.");
const QString TextoNrInscTomador = QStringLiteral(
    "A inscrição informada deve ser compatível com {tpInscTomador}. Se {indObra} = [0], o número informado deve "
    "ser um CNPJ válido e não pertencer ao contribuinte declarante na base cadastral da RFB. Se {indObra} for "
    "igual a [1], {nrInscTomador} deve ser um CNO de propriedade do estabelecimento prestador {ideEstabPrest} na "
    "base da RFB. Se {indObra} for igual a [2], {nrInscTomador} deve ser um CNO e não pertencer ao contribuinte "
    "declarante na base cadastral da RFB.");

} // namespace

namespace RegrasEventos {

// Validates an R-2020 event: a CNPJ-only contributor header, the period, the provider
// establishment, then the client (ideTomador), whose node holds the totals and invoices passed to
// pTotaisENotas. Each missing group ends the checks after its absence is recorded.
void pR2020(TConferencia &c, const TNoXml &evento, const QString &)
{
    RegrasComuns::pIdentificacao(c, evento, true);
    const std::optional<int> periodo = RegrasComuns::pIdeEventoPeriodico(c, evento);
    const TNoXml *info = c.fExigir(evento, "infoServPrest");
    const TNoXml *estab = info ? c.fExigir(*info, "ideEstabPrest") : nullptr;
    if (!estab)
        return;
    c.pInscricao(*estab, "tpInscEstabPrest", "nrInscEstabPrest", TextoNrInscEstab);
    const TNoXml *tomador = c.fExigir(*estab, "ideTomador");
    if (!tomador)
        return;
    c.pInscricao(*tomador, "tpInscTomador", "nrInscTomador", TextoNrInscTomador);
    const QString indObra = tomador->fTexto(u"indObra");
    const QString tipo = tomador->fTexto(u"tpInscTomador");
    // Same indObra and type pairing as R-2010, but on the client's inscription: 0 needs type 1
    // (CNPJ), and 1 or 2 need type 4 (CNO).
    if ((indObra == u"0" && tipo != u"1") || ((indObra == u"1" || indObra == u"2") && tipo != u"4"))
        c.pFalha(tomador->fCaminho() + QStringLiteral("/nrInscTomador"), QString(), TextoNrInscTomador);
    // The client cannot be the declarant.
    const TNoXml *ideContri = evento.fFilho(u"ideContri");
    const QString numero = tomador->fTexto(u"nrInscTomador");
    // Only with indObra 0, where the client is a CNPJ: the first eight characters are the root, so
    // client 12345678000199 against contributor nrInsc 12345678 fails. tpInsc is not tested here
    // because this event's header already flags any type other than 1.
    if (indObra == u"0" && ideContri && numero.size() == 14 && numero.left(8) == ideContri->fTexto(u"nrInsc").left(8))
        c.pFalha(tomador->fCaminho() + QStringLiteral("/nrInscTomador"), QString(), TextoNrInscTomador);
    RegrasServicos::pTotaisENotas(c, *tomador, periodo);
}

} // namespace RegrasEventos
