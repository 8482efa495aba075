// R-2010, services taken with assignment of labour.
#include "reinf/regras/RegrasEventos.h"

namespace {

const QString TextoNrInscEstab = QStringLiteral(
    "A inscrição informada deve ser compatível com o {tpInscEstab}. Se {indObra} = [0], o número informado deve "
    "ser um CNPJ. Se {indObra} for igual a [1,2] o número informado deve ser um CNO.");
const QString TextoCnpjPrestador = QStringLiteral(
    "Deve ser um CNPJ válido. Não pode pertencer ao declarante. Se {indObra} for igual a [1] (empreitada total) "
    "o CNPJ do prestador terá que ser o proprietário do CNO informado no campo {nrInscEstab}.");
const QString TextoIndObraPF = QStringLiteral("Em arquivo gerado por pessoa física, deve ser igual a [1,2].");

} // namespace

namespace RegrasEventos {

// Validates an R-2010 event in order: contributor header (CPF allowed), period, the establishment
// or work site, then the provider and its invoices through pTotaisENotas. It stops early when
// infoServTom, ideEstabObra or idePrestServ is absent, after fExigir has already recorded that
// absence.
void pR2010(TConferencia &c, const TNoXml &evento, const QString &)
{
    RegrasComuns::pIdentificacao(c, evento, false);
    const std::optional<int> periodo = RegrasComuns::pIdeEventoPeriodico(c, evento);
    const TNoXml *info = c.fExigir(evento, "infoServTom");
    const TNoXml *estab = info ? c.fExigir(*info, "ideEstabObra") : nullptr;
    if (!estab)
        return;
    c.pInscricao(*estab, "tpInscEstab", "nrInscEstab", TextoNrInscEstab);
    const QString indObra = estab->fTexto(u"indObra");
    const QString tpInscEstab = estab->fTexto(u"tpInscEstab");
    // indObra 0 requires tpInscEstab 1, and 1 or 2 require tpInscEstab 4; any other indObra value
    // is not checked here. For example, indObra "1" with tpInscEstab "1" fails on nrInscEstab even
    // when pInscricao accepted the number as a CNPJ.
    if ((indObra == u"0" && tpInscEstab != u"1") || ((indObra == u"1" || indObra == u"2") && tpInscEstab != u"4"))
        c.pFalha(estab->fCaminho() + QStringLiteral("/nrInscEstab"), QString(), TextoNrInscEstab);
    const TNoXml *ideContri = evento.fFilho(u"ideContri");
    // tpInsc 2 marks a contributor inscribed by CPF, for whom indObra 0 is refused.
    if (ideContri && ideContri->fTexto(u"tpInsc") == u"2" && indObra == u"0")
        c.pFalha(estab->fCaminho() + QStringLiteral("/indObra"), QString(), TextoIndObraPF);

    const TNoXml *prest = c.fExigir(*estab, "idePrestServ");
    if (!prest)
        return;
    c.pCnpj(*prest, "cnpjPrestador", true, TextoCnpjPrestador);
    // The provider cannot be the declarant: a CNPJ of the contributor's own root.
    const QString cnpj = prest->fTexto(u"cnpjPrestador");
    // Compares the first eight characters, the CNPJ root, so this works whether nrInsc holds the
    // eight-character root or the full fourteen; the size check keeps a short value from matching.
    if (ideContri && ideContri->fTexto(u"tpInsc") == u"1" && cnpj.size() == 14
        && cnpj.left(8) == ideContri->fTexto(u"nrInsc").left(8))
        c.pFalha(prest->fCaminho() + QStringLiteral("/cnpjPrestador"), QString(), TextoCnpjPrestador);
    RegrasServicos::pTotaisENotas(c, *prest, periodo);
}

} // namespace RegrasEventos
