/*
 * Checks the totals and invoices of the service events; R-2010 and R-2020 pass the node that holds
 * them. It walks each nfs and each infoTpServ inside it, validating amounts, dates and limits and
 * summing the gross, retention base, net principal retention, additional and non-retained amounts.
 * After the loop each sum is compared with its vlrTotal field, and a process group is required
 * where a non-retained total is above zero. Amounts are integer cents from
 * TConferencia::fCentavos, so every sum and comparison is exact.
 */
#include "reinf/regras/RegrasEventos.h"

#include "reinf/regras/TabelasRegras.h"

#include <QDate>

namespace {

const QString TextoTotalBruto = QStringLiteral(
    "Deve corresponder à soma dos valores informados no campo {vlrBruto} dos registros vinculados.");
const QString TextoTotalBase = QStringLiteral(
    "Deve corresponder à soma dos valores informados no campo {vlrBaseRet} dos registros vinculados.");
const QString TextoTotalRetPrinc = QStringLiteral(
    "Deve corresponder à soma dos valores informados no campo {vlrRetencao}, subtraído da soma dos valores "
    "informados no campo {vlrRetSub} dos registros vinculados.");
const QString TextoTotalRetAdic = QStringLiteral(
    "Deve corresponder à soma dos valores informados no campo {vlrAdicional} dos registros vinculados.");
const QString TextoTotalNRetPrinc = QStringLiteral(
    "Deve corresponder à soma dos valores informados no campo {vlrNRetPrinc} dos registros vinculados.");
const QString TextoTotalNRetAdic = QStringLiteral(
    "Deve corresponder à soma dos valores informados no campo {vlrNRetAdic} dos registros vinculados.");
const QString TextoDtEmissao = QStringLiteral(
    "O mês/ano informado deve ser igual ao mês/ano indicado no registro de abertura do arquivo.");
const QString TextoVlrBruto = QStringLiteral("Deve ser maior que zero.");
const QString TextoTpServico = QStringLiteral("O código informado deve existir na Tabela 06.");
const QString TextoRetencao = QStringLiteral("Não pode ser maior que 11% de {vlrBaseRet}.");
const QString TextoRetSub = QStringLiteral("Não pode ser superior ao valor informado no campo {vlrRetencao}.");
const QString TextoServicosEspeciais = QStringLiteral(
    "O somatório dos valores informados nos campos {vlrServicos15}, {vlrServicos20} e {vlrServicos25} não pode "
    "ser superior ao valor informado no campo {vlrBaseRet}.");
const QString TextoNRetAdic = QStringLiteral(
    "Não pode ser superior a (4% sobre {vlrServicos15} + 3% sobre {vlrServicos20} + 2% sobre {vlrServicos25}).");
const QString TextoProcRetPr = QStringLiteral(
    "A soma dos valores informados no campo {valorPrinc} deste grupo, com exceção dos valores informados para "
    "{indSusp} = [92], deve ser igual a {vlrTotalNRetPrinc}.");
const QString TextoProcRetAd = QStringLiteral(
    "A soma dos valores informados no campo {valorAdic} deste grupo, com exceção dos valores informados para "
    "{indSusp} = [92], deve ser igual a {vlrTotalNRetAdic}.");

// `percentual` hundredths of `base` (cents), rounded to the cent.
qint64 fPercentual(qint64 base, qint64 centesimos)
{
    // Rounds half up. For example, base 12345 cents at 1100 (11%): (12345*1100+5000)/10000 =
    // 13584500/10000 = 1358 cents.
    return (base * centesimos + 5000) / 10000;
}

// A process group: required when its total is above zero. What it sums, without the
// suspensions of kind 92 that only the table of processes knows, is the service's to check.
void pProcessos(TConferencia &c, const TNoXml &totais, const char *grupo, const char *total, const QString &texto)
{
    // An absent total or a zero total never requires the group; only the group's presence is
    // checked here, not its sum.
    const std::optional<qint64> valor = c.fCentavos(totais, total, false);
    if (valor && *valor > 0 && !totais.fFilho(QLatin1String(grupo)))
        c.pFalha(totais.fCaminho() + QLatin1Char('/') + QLatin1String(grupo), QString(), texto);
}

} // namespace

namespace RegrasServicos {

void pTotaisENotas(TConferencia &c, const TNoXml &totais, std::optional<int> periodo)
{
    qint64 bruto = 0;
    qint64 base = 0;
    qint64 retencao = 0;
    qint64 adicional = 0;
    qint64 naoRetPrinc = 0;
    qint64 naoRetAdic = 0;
    const std::vector<const TNoXml *> notas = totais.fFilhos(u"nfs");
    // With no nfs, one absence is recorded and every sum stays zero, so the required totals are
    // then expected to be zero.
    if (notas.empty())
        c.fExigir(totais, "nfs");
    for (const TNoXml *nota : notas) {
        const std::optional<qint64> vlrBruto = c.fCentavos(*nota, "vlrBruto", true);
        if (vlrBruto) {
            bruto += *vlrBruto;
            // A zero gross is still added to the total, and is also reported.
            if (*vlrBruto <= 0)
                c.pFalha(nota->fCaminho() + QStringLiteral("/vlrBruto"), QString(), TextoVlrBruto);
        }
        if (const TNoXml *emissao = c.fExigir(*nota, "dtEmissaoNF")) {
            const QDate data = QDate::fromString(emissao->Texto, Qt::ISODate);
            // The emission date must fall in the month of the period; without a readable period,
            // only the date format is checked.
            if (!data.isValid() || (periodo && data.year() * 100 + data.month() != *periodo))
                c.pFalha(*emissao, TextoDtEmissao);
        }
        const std::vector<const TNoXml *> tipos = nota->fFilhos(u"infoTpServ");
        if (tipos.empty())
            c.fExigir(*nota, "infoTpServ");
        for (const TNoXml *tipo : tipos) {
            if (const TNoXml *codigo = c.fExigir(*tipo, "tpServico"))
                if (!TabelasRegras::fTipoServico(codigo->Texto))
                    c.pFalha(*codigo, TextoTpServico);
            // A missing or unreadable amount counts as zero in the sums and limits below.
            const qint64 vBase = c.fCentavos(*tipo, "vlrBaseRet", true).value_or(0);
            const qint64 vRet = c.fCentavos(*tipo, "vlrRetencao", true).value_or(0);
            const qint64 vSub = c.fCentavos(*tipo, "vlrRetSub", false).value_or(0);
            base += vBase;
            // The principal total is net of subcontracting: retention 1100 with vlrRetSub 300 adds
            // 800.
            retencao += vRet - vSub;
            adicional += c.fCentavos(*tipo, "vlrAdicional", false).value_or(0);
            naoRetPrinc += c.fCentavos(*tipo, "vlrNRetPrinc", false).value_or(0);
            naoRetAdic += c.fCentavos(*tipo, "vlrNRetAdic", false).value_or(0);
            // The limit is 11% of this service type's base, rounded to the cent.
            c.pNaoMaior(*tipo, "vlrRetencao", fPercentual(vBase, 1100), TextoRetencao);
            c.pNaoMaior(*tipo, "vlrRetSub", vRet, TextoRetSub);
            const qint64 s15 = c.fCentavos(*tipo, "vlrServicos15", false).value_or(0);
            const qint64 s20 = c.fCentavos(*tipo, "vlrServicos20", false).value_or(0);
            const qint64 s25 = c.fCentavos(*tipo, "vlrServicos25", false).value_or(0);
            // Reported on vlrServicos15 even when the excess comes from another of the three
            // fields.
            if (s15 + s20 + s25 > vBase)
                c.pFalha(tipo->fCaminho() + QStringLiteral("/vlrServicos15"), QString(), TextoServicosEspeciais);
            // Each share is rounded separately: s15 10000 gives 400, s20 5000 gives 150 and s25 0
            // gives 0, a limit of 550.
            c.pNaoMaior(*tipo, "vlrNRetAdic",
                        fPercentual(s15, 400) + fPercentual(s20, 300) + fPercentual(s25, 200), TextoNRetAdic);
        }
    }
    // The gross, base and principal totals are required. The other three may be absent, since
    // pIgual treats an absent optional field as zero.
    c.pIgual(totais, "vlrTotalBruto", bruto, true, TextoTotalBruto);
    c.pIgual(totais, "vlrTotalBaseRet", base, true, TextoTotalBase);
    c.pIgual(totais, "vlrTotalRetPrinc", retencao, true, TextoTotalRetPrinc);
    c.pIgual(totais, "vlrTotalRetAdic", adicional, false, TextoTotalRetAdic);
    c.pIgual(totais, "vlrTotalNRetPrinc", naoRetPrinc, false, TextoTotalNRetPrinc);
    c.pIgual(totais, "vlrTotalNRetAdic", naoRetAdic, false, TextoTotalNRetAdic);
    pProcessos(c, totais, "infoProcRetPr", "vlrTotalNRetPrinc", TextoProcRetPr);
    pProcessos(c, totais, "infoProcRetAd", "vlrTotalNRetAdic", TextoProcRetAd);
}

} // namespace RegrasServicos
