// R-1070, the table of administrative and judicial processes.
#include "reinf/regras/RegrasEventos.h"

namespace {

const QString TextoIndAutoria = QStringLiteral("Preenchimento obrigatório se {tpProc} = [2].");
const QString TextoCodSusp = QStringLiteral(
    "Preenchimento obrigatório se houver mais de uma informação de indicativo de suspensão para um mesmo processo.");
const QString TextoIndSusp = QStringLiteral(
    "Se {tpProc} = [1], deve ser preenchido com [03, 90, 92]. Se {tpProc} = [2], deve ser preenchido com [01, 02, "
    "04, 05, 08, 09, 10, 11, 12, 13, 90, 92].");

} // namespace

namespace RegrasEventos {

// versao gates the indSusp lists, which apply only to layouts starting with "2_", such as
// "2_01_02" and not "1_03_02".
void pR1070(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    RegrasComuns::pIdentificacao(c, evento, false);
    const TNoXml *info = c.fExigir(evento, "infoProcesso");
    if (!info)
        return;
    // As in R-1000, only the first operation present is checked; with none, inclusao is demanded
    // below.
    for (const char *operacao : {"inclusao", "alteracao", "exclusao"}) {
        const TNoXml *op = info->fFilho(QLatin1String(operacao));
        if (!op)
            continue;
        const TNoXml *processo = c.fExigir(*op, "ideProcesso");
        // Without ideProcesso nothing else can be checked, so the event stops here.
        if (!processo)
            return;
        RegrasComuns::pValidade(c, *processo);
        if (const TNoXml *nova = op->fFilho(u"novaValidade"))
            RegrasComuns::pValidade(c, *nova);
        // An exclusao is checked only for identification and validity; the remaining rules apply
        // to inclusao and alteracao.
        if (QLatin1String(operacao) == QLatin1String("exclusao"))
            return;
        const QString tpProc = processo->fTexto(u"tpProc");
        if (tpProc == u"2" && !processo->fFilho(u"indAutoria"))
            c.pFalha(processo->fCaminho() + QStringLiteral("/indAutoria"), QString(), TextoIndAutoria);
        const std::vector<const TNoXml *> suspensoes = processo->fFilhos(u"infoSusp");
        // With no infoSusp, fExigir only records the missing group, and the loop below does
        // nothing.
        if (suspensoes.empty())
            c.fExigir(*processo, "infoSusp");
        // Built once per program; 90 and 92 are valid for both kinds of process.
        static const QStringList administrativos = {QStringLiteral("03"), QStringLiteral("90"), QStringLiteral("92")};
        static const QStringList judiciais = {
            QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("05"),
            QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("90"), QStringLiteral("92")};
        for (const TNoXml *s : suspensoes) {
            // codSusp is required on each infoSusp only when two or more exist.
            if (suspensoes.size() > 1 && !s->fFilho(u"codSusp"))
                c.pFalha(s->fCaminho() + QStringLiteral("/codSusp"), QString(), TextoCodSusp);
            // Layout 2.1.2 ties the kinds of suspension to the kind of process.
            if (!versao.startsWith(u"2_"))
                continue;
            // Any tpProc other than 1 or 2 leaves indSusp unchecked.
            if (tpProc == u"1")
                c.pUmDe(*s, "indSusp", administrativos, TextoIndSusp);
            else if (tpProc == u"2")
                c.pUmDe(*s, "indSusp", judiciais, TextoIndSusp);
        }
        return;
    }
    c.fExigir(*info, "inclusao");
}

} // namespace RegrasEventos
