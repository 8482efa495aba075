// R-2060, the contribution on gross revenue.
#include "reinf/regras/RegrasEventos.h"

#include "reinf/regras/TabelasRegras.h"

namespace {

const QString TextoNrInscEstab = QStringLiteral(
    "A inscrição informada deve ser compatível com o {tpInscEstab}. O CNPJ ou CNO deve ser válido.");
const QString TextoCPApurTotal = QStringLiteral(
    "Deve ser igual à totalização dos valores informados no campo {vlrCPRBapur} do grupo {tipoCod}.");
const QString TextoCPRBSuspTotal = QStringLiteral(
    "Deve ser igual à totalização dos valores informados no campo {vlrCPRBSusp} do grupo {infoProc}, "
    "desconsiderando os processos cujo {indSusp} seja igual a [92].");
const QString TextoCodAtivEcon = QStringLiteral("Deve ser um código válido existente na Tabela 09.");
const QString TextoRecBrutaAtiv = QStringLiteral("Não pode ser maior que {vlrRecBrutaTotal}.");
const QString TextoExcRecBruta = QStringLiteral(
    "Deve ser igual à soma dos valores informados no campo {vlrAjuste} cujo {tpAjuste} seja igual a [0] - Ajuste "
    "de redução. Caso não haja ajuste de redução, preencher com 0 (zero). Não pode ser maior que {vlrRecBrutaAtiv}.");
const QString TextoAdicRecBruta = QStringLiteral(
    "Deve ser igual à soma dos valores informados no campo {vlrAjuste} cujo {tpAjuste} seja igual a [1] - Ajuste "
    "de adição. Caso não haja ajuste de adição, preencher com 0 (zero).");
const QString TextoBcCPRB = QStringLiteral(
    "Deve ser igual a {vlrRecBrutaAtiv} + {vlrAdicRecBruta} - {vlrExcRecBruta}.");
const QString TextoDtAjuste = QStringLiteral("Deve ser um mês/ano válido.");

} // namespace

namespace RegrasEventos {

// Validates an R-2060 event. For each tipoCod under the establishment it checks the activity code,
// reconciles the adjustments with the exclusion and addition fields, and checks the contribution
// base. It also accumulates the assessed and suspended amounts, which are compared with the
// establishment totals after the loop.
void pR2060(TConferencia &c, const TNoXml &evento, const QString &)
{
    RegrasComuns::pIdentificacao(c, evento, true);
    const std::optional<int> periodo = RegrasComuns::pIdeEventoPeriodico(c, evento);
    const TNoXml *info = c.fExigir(evento, "infoCPRB");
    const TNoXml *estab = info ? c.fExigir(*info, "ideEstab") : nullptr;
    if (!estab)
        return;
    c.pInscricao(*estab, "tpInscEstab", "nrInscEstab", TextoNrInscEstab);
    // Read once before the loop so each activity's gross revenue can be compared with it; an
    // absent or unreadable total skips those comparisons.
    const std::optional<qint64> recBrutaTotal = c.fCentavos(*estab, "vlrRecBrutaTotal", true);

    qint64 apurado = 0;
    qint64 suspenso = 0;
    const std::vector<const TNoXml *> codigos = estab->fFilhos(u"tipoCod");
    // fExigir only records the absence; the loop then runs zero times, so apurado stays 0 and
    // vlrCPApurTotal is expected to be zero.
    if (codigos.empty())
        c.fExigir(*estab, "tipoCod");
    for (const TNoXml *cod : codigos) {
        if (const TNoXml *ativ = c.fExigir(*cod, "codAtivEcon")) {
            // With a readable period, the code must be in force in that period; without one, only
            // its existence in the table is checked.
            const bool valido = periodo ? TabelasRegras::fAtividadeCprb(ativ->Texto, *periodo)
                                        : TabelasRegras::fAtividadeCprbExiste(ativ->Texto);
            if (!valido)
                c.pFalha(*ativ, TextoCodAtivEcon);
        }
        const std::optional<qint64> recBruta = c.fCentavos(*cod, "vlrRecBrutaAtiv", true);
        if (recBruta && recBrutaTotal && *recBruta > *recBrutaTotal)
            c.pFalha(cod->fCaminho() + QStringLiteral("/vlrRecBrutaAtiv"), QString(), TextoRecBrutaAtiv);
        qint64 reducoes = 0;
        qint64 adicoes = 0;
        for (const TNoXml *ajuste : cod->fFilhos(u"tipoAjuste")) {
            // An absent or unreadable amount counts as zero. An adjustment whose tpAjuste is
            // neither 0 nor 1 is added to neither sum.
            const qint64 valor = c.fCentavos(*ajuste, "vlrAjuste", true).value_or(0);
            const TNoXml *tipo = c.fExigir(*ajuste, "tpAjuste");
            if (tipo && tipo->Texto == u"0")
                reducoes += valor;
            else if (tipo && tipo->Texto == u"1")
                adicoes += valor;
            c.fPeriodo(*ajuste, "dtAjuste", true, TextoDtAjuste);
        }
        // Compared even when there is no tipoAjuste at all; the expected value is then 0, as the
        // rule text requires.
        c.pIgual(*cod, "vlrExcRecBruta", reducoes, true, TextoExcRecBruta);
        c.pIgual(*cod, "vlrAdicRecBruta", adicoes, true, TextoAdicRecBruta);
        // Read again with obrigatorio false so an absence already reported by pIgual is not
        // reported a second time.
        const std::optional<qint64> exclusoes = c.fCentavos(*cod, "vlrExcRecBruta", false);
        if (exclusoes && recBruta && *exclusoes > *recBruta)
            c.pFalha(cod->fCaminho() + QStringLiteral("/vlrExcRecBruta"), QString(), TextoExcRecBruta);
        const std::optional<qint64> adicionadas = c.fCentavos(*cod, "vlrAdicRecBruta", false);
        // The base is checked only when all three values read. For example, gross 100000,
        // additions 5000 and exclusions 20000 cents give an expected vlrBcCPRB of 85000 cents.
        if (recBruta && exclusoes && adicionadas)
            c.pIgual(*cod, "vlrBcCPRB", *recBruta + *adicionadas - *exclusoes, true, TextoBcCPRB);
        apurado += c.fCentavos(*cod, "vlrCPRBapur", false).value_or(0);
        for (const TNoXml *proc : cod->fFilhos(u"infoProc"))
            suspenso += c.fCentavos(*proc, "vlrCPRBSusp", false).value_or(0);
    }
    // Required, and equal to the sum of vlrCPRBapur over every tipoCod, with absent values counted
    // as zero.
    c.pIgual(*estab, "vlrCPApurTotal", apurado, true, TextoCPApurTotal);
    // Suspensions of kind 92 are not counted, and only the table of processes knows them:
    // without processes the total must be absent or zero.
    if (suspenso == 0)
        c.pIgual(*estab, "vlrCPRBSuspTotal", 0, false, TextoCPRBSuspTotal);
}

} // namespace RegrasEventos
