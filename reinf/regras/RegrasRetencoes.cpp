// R-4010, R-4020, R-4040, R-4080 and R-4099: the withholdings family and its closing.
#include "reinf/regras/RegrasEventos.h"

#include "reinf/regras/TabelaNaturezas.h"

#include <QDate>

using TabelaNaturezas::TEventoNatureza;

namespace {

const QString TextoNrInscEstab = QStringLiteral(
    "A inscrição informada deve ser compatível com o {tpInscEstab}. O CNPJ deve ser válido.");
const QString TextoCpfBenef = QStringLiteral("Se informado, deve ser um CPF válido.");
const QString TextoCnpjBenef = QStringLiteral("Se informado, deve ser um número de inscrição no CNPJ válido.");
const QString TextoCnpjFont = QStringLiteral("Deve ser um CNPJ válido.");
const QString TextoNmBenef = QStringLiteral("Informação obrigatória e exclusiva se {%1} não for informado.");
const QString TextoNatRend = QStringLiteral("Deve ser um código válido, existente na Tabela 01.");
const QString TextoDtFG = QStringLiteral(
    "A data informada deve estar compreendida no período de apuração ao qual se refere o arquivo, conforme "
    "informado em {perApur}, no formato AAAA-MM-DD.");
const QString TextoTributo = QStringLiteral(
    "Informação permitida apenas se, para a natureza do rendimento informada em {natRend}, houver \"%1\" na "
    "coluna \"Tributo\" da Tabela 01.");
const QString TextoRetencaoMaior = QStringLiteral("O valor retido não pode ser maior que a sua base {%1}.");
const QString TextoBaseMaior = QStringLiteral("Deve ser maior ou igual a {%1}.");
const QString TextoBasePositiva = QStringLiteral("Se informado, deve ser maior que 0 (zero).");
const QString TextoIndJud = QStringLiteral(
    "Informação obrigatória se {natRend} = [11001], [11002], [11003]). Valores válidos: S, N.");
const QString TextoDtEscrCont = QStringLiteral(
    "Informação obrigatória e exclusiva se a natureza do rendimento informada no campo {natRend} for igual a "
    "[12052]. Se informada, deve ser uma data igual ou anterior ao período de apuração informado em {perApur}.");
const QString TextoFechRet = QStringLiteral("Valores válidos: 0, 1.");
const QString TextoLeiaute = QStringLiteral("O evento existe apenas a partir do leiaute 2.1.2.");
const QString TextoCpfResp = QStringLiteral("Deve ser um número de CPF válido.");
const QString TextoTelefone = QStringLiteral("Se preenchido, deve conter apenas números com o mínimo de dez dígitos.");

// A date "AAAA-MM-DD"; invalid when it does not read.
QDate fData(const TNoXml *no)
{
    // Qt::ISODate reads yyyy-MM-dd. A null pointer or text that does not parse gives an invalid
    // QDate, which callers test with isValid.
    return no ? QDate::fromString(no->Texto, Qt::ISODate) : QDate();
}

// The amounts of a payment the rules compare, with the names each event gives them.
struct rCamposPagamento
{
    // Name of the gross amount field of a payment (vlrRendBruto, vlrBruto or vlrLiq); it is read
    // as required except in R-4040.
    const char *Bruto;
    const char *BaseIR; // nullptr: no income tax base in this shape
    const char *Grupo;  // "infoPgto" or "infoRec"
    bool Retencoes;     // R-4020: the taxes sit in retencoes
};

// A tax and its base under `pai`: not negative (read), the tax not above the base, a base
// given only greater than zero, and both only where the nature admits the tax.
void pTributo(TConferencia &c, const TNoXml &pai, const char *base, const char *valor, const QString &tributo,
              const std::optional<TabelaNaturezas::rNatureza> &natureza)
{
    // With no base name, the base is never read, so only the nature admission check below applies
    // to the value.
    const std::optional<qint64> b = base ? c.fCentavos(pai, base, false) : std::nullopt;
    const std::optional<qint64> v = c.fCentavos(pai, valor, false);
    if (b && v && *v > *b)
        c.pFalha(pai.fCaminho() + QLatin1Char('/') + QLatin1String(valor), QString(),
                 TextoRetencaoMaior.arg(QLatin1String(base)));
    // A base present with value zero fails; an absent base passes.
    if (b && *b == 0)
        c.pFalha(pai.fCaminho() + QLatin1Char('/') + QLatin1String(base), QString(), TextoBasePositiva);
    // With no nature resolved (unknown code, invalid date or a refusal), presence is not checked
    // against the table.
    if (!natureza || natureza->fAdmite(tributo))
        return;
    // Base and value are reported separately, so giving both for a tax the nature does not admit
    // yields two failures.
    for (const char *campo : {base, valor})
        if (campo && pai.fFilho(QLatin1String(campo)))
            c.pFalha(pai.fCaminho() + QLatin1Char('/') + QLatin1String(campo), QString(), TextoTributo.arg(tributo));
}

// The natures of an establishment (idePgto, ideNat or ideRend) and their payments.
void pNaturezas(TConferencia &c, const TNoXml &pai, const char *grupo, TEventoNatureza evento,
                const rCamposPagamento &campos, std::optional<int> periodo)
{
    // Each child named grupo is one nature. If there is none, one absence is recorded and the loop
    // does nothing.
    const std::vector<const TNoXml *> naturezas = pai.fFilhos(QString::fromLatin1(grupo));
    if (naturezas.empty())
        c.fExigir(pai, grupo);
    for (const TNoXml *n : naturezas) {
        const TNoXml *natRend = c.fExigir(*n, "natRend");
        // An absent natRend leaves codigo empty, so the code-specific rules below (judicial codes,
        // 12052) do not fire.
        const QString codigo = natRend ? natRend->Texto : QString();
        const std::vector<const TNoXml *> pagamentos = n->fFilhos(QString::fromLatin1(campos.Grupo));
        // Missing payments are recorded, but the nature's code is still checked against the table.
        if (pagamentos.empty())
            c.fExigir(*n, campos.Grupo);
        if (natRend && !TabelaNaturezas::fExiste(codigo))
            c.pFalha(*natRend, TextoNatRend);
        for (const TNoXml *p : pagamentos) {
            const TNoXml *dtFG = c.fExigir(*p, "dtFG");
            const QDate data = fData(dtFG);
            // The date's year times 100 plus its month must equal periodo, the same encoding
            // pIdeEventoPeriodico returns. Without a readable period, only the format is checked.
            if (dtFG && (!data.isValid() || (periodo && data.year() * 100 + data.month() != *periodo)))
                c.pFalha(*dtFG, TextoDtFG);
            // The nature must be in force at the date of each payment and belong to this event.
            std::optional<TabelaNaturezas::rNatureza> natureza;
            // The nature is resolved per payment because whether it is in force depends on dtFG. A
            // missing or invalid date leaves natureza empty, which turns off the tax admission
            // checks in pTributo.
            if (natRend && TabelaNaturezas::fExiste(codigo) && data.isValid()) {
                // A non-empty reason means the code is refused at that date or for this event; it
                // is reported on natRend once per payment.
                const QString motivo = TabelaNaturezas::fMotivoRecusa(codigo, data, evento);
                if (!motivo.isEmpty())
                    c.pFalha(*natRend, motivo);
                else
                    natureza = TabelaNaturezas::fNatureza(codigo, data);
            }
            // vlrLiq of R-4040 is optional; the gross of every other event is required.
            const std::optional<qint64> bruto = c.fCentavos(*p, campos.Bruto, evento != TEventoNatureza::R4040);
            // R-4020 keeps its taxes in a retencoes child, and if that child is absent no tax is
            // checked. The other events keep the taxes directly on the payment.
            const TNoXml *retencoes = campos.Retencoes ? p->fFilho(u"retencoes") : p;
            if (retencoes) {
                // Outside R-4020 only IR is checked; R-4020 adds the aggregate, CSLL, COFINS and
                // PP pairs.
                pTributo(c, *retencoes, campos.BaseIR, "vlrIR", QStringLiteral("IR"), natureza);
                if (campos.Retencoes) {
                    pTributo(c, *retencoes, "vlrBaseAgreg", "vlrAgreg", QStringLiteral("Agreg"), natureza);
                    pTributo(c, *retencoes, "vlrBaseCSLL", "vlrCSLL", QStringLiteral("CSLL"), natureza);
                    pTributo(c, *retencoes, "vlrBaseCofins", "vlrCofins", QStringLiteral("COFINS"), natureza);
                    pTributo(c, *retencoes, "vlrBasePP", "vlrPP", QStringLiteral("PP"), natureza);
                }
            }
            // R-4010: the gross covers the taxable income.
            if (evento == TEventoNatureza::R4010) {
                const std::optional<qint64> tributavel = c.fCentavos(*p, "vlrRendTrib", false);
                // The failure goes on the gross field although the excess is in vlrRendTrib: gross
                // 1000 with taxable 1200 reports vlrRendBruto.
                if (bruto && tributavel && *tributavel > *bruto)
                    c.pFalha(p->fCaminho() + QStringLiteral("/vlrRendBruto"), QString(),
                             TextoBaseMaior.arg(QStringLiteral("vlrRendTrib")));
            }
            if (evento == TEventoNatureza::R4010 || evento == TEventoNatureza::R4020) {
                const TNoXml *indJud = p->fFilho(u"indJud");
                // For these three codes indJud must be present, and for any code a present indJud
                // must be S or N.
                const bool judicial = codigo == u"11001" || codigo == u"11002" || codigo == u"11003";
                if ((judicial && !indJud) || (indJud && indJud->Texto != u"S" && indJud->Texto != u"N"))
                    c.pFalha(p->fCaminho() + QStringLiteral("/indJud"), QString(), TextoIndJud);
            }
            const TNoXml *dtEscr = p->fFilho(u"dtEscrCont");
            const bool jcp = codigo == u"12052";
            const QDate escrita = fData(dtEscr);
            // Fails in three cases: code 12052 without the date (not required in R-4040), the date
            // given for another code, or a date that does not read or falls in a month after the
            // period. An earlier month passes.
            if ((jcp && evento != TEventoNatureza::R4040 && !dtEscr) || (dtEscr && !jcp)
                || (dtEscr && (!escrita.isValid() || (periodo && escrita.year() * 100 + escrita.month() > *periodo))))
                c.pFalha(p->fCaminho() + QStringLiteral("/dtEscrCont"), QString(), TextoDtEscrCont);
        }
    }
}

// The family is of layout 2.1.2 alone.
void pLeiaute(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    // Exact match on the version string; any other value, later layouts included, fails on the
    // event's path.
    if (versao != u"2_01_02")
        c.pFalha(evento.fCaminho(), QString(), TextoLeiaute);
}

// ideEvento, ideContri and the establishment; the establishment when it reads.
const TNoXml *pCabecalho(TConferencia &c, const TNoXml &evento, const QString &versao, std::optional<int> &periodo)
{
    // periodo is assigned before ideEstab is looked up, so it is set even when this returns null.
    pLeiaute(c, evento, versao);
    RegrasComuns::pIdentificacao(c, evento, false);
    periodo = RegrasComuns::pIdeEventoPeriodico(c, evento);
    const TNoXml *estab = c.fExigir(evento, "ideEstab");
    if (estab)
        c.pInscricao(*estab, "tpInscEstab", "nrInscEstab", TextoNrInscEstab);
    return estab;
}

// The beneficiary of R-4010/R-4020: a valid number, or the name without it.
const TNoXml *pBeneficiario(TConferencia &c, const TNoXml &estab, const char *campoNumero, bool cpf)
{
    const TNoXml *benef = c.fExigir(estab, "ideBenef");
    if (!benef)
        return nullptr;
    if (cpf)
        c.pCpf(*benef, campoNumero, false, TextoCpfBenef);
    else
        c.pCnpj(*benef, campoNumero, false, TextoCnpjBenef);
    // The number counts as given whenever its element exists, even empty or invalid; the name
    // counts only when its text is non-empty.
    const bool numero = benef->fFilho(QLatin1String(campoNumero)) != nullptr;
    const bool nome = !benef->fTexto(u"nmBenef").isEmpty();
    // Exactly one of the two must be given: both present or both missing fails on nmBenef.
    if (numero == nome)
        c.pFalha(benef->fCaminho() + QStringLiteral("/nmBenef"), QString(),
                 TextoNmBenef.arg(QLatin1String(campoNumero)));
    return benef;
}

} // namespace

namespace RegrasEventos {

// R-4010: a beneficiary identified by CPF, with payments under idePgto and infoPgto, vlrRendBruto
// as the gross and vlrRendTrib as the IR base.
void pR4010(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    std::optional<int> periodo;
    if (const TNoXml *estab = pCabecalho(c, evento, versao, periodo))
        if (const TNoXml *benef = pBeneficiario(c, *estab, "cpfBenef", true))
            pNaturezas(c, *benef, "idePgto", TEventoNatureza::R4010, {"vlrRendBruto", "vlrRendTrib", "infoPgto", false},
                       periodo);
}

// R-4020: a beneficiary identified by CNPJ, with the taxes of each payment inside retencoes.
void pR4020(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    std::optional<int> periodo;
    if (const TNoXml *estab = pCabecalho(c, evento, versao, periodo))
        if (const TNoXml *benef = pBeneficiario(c, *estab, "cnpjBenef", false))
            pNaturezas(c, *benef, "idePgto", TEventoNatureza::R4020, {"vlrBruto", "vlrBaseIR", "infoPgto", true},
                       periodo);
}

// R-4040 has no beneficiary: its ideNat natures hang directly from the establishment, and the net
// amount vlrLiq is optional.
void pR4040(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    std::optional<int> periodo;
    if (const TNoXml *estab = pCabecalho(c, evento, versao, periodo))
        pNaturezas(c, *estab, "ideNat", TEventoNatureza::R4040, {"vlrLiq", "vlrBaseIR", "infoPgto", false}, periodo);
}

// R-4080: the paying source ideFont must carry a valid CNPJ, and its natures are ideRend with one
// infoRec per receipt.
void pR4080(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    std::optional<int> periodo;
    const TNoXml *estab = pCabecalho(c, evento, versao, periodo);
    const TNoXml *fonte = estab ? c.fExigir(*estab, "ideFont") : nullptr;
    if (!fonte)
        return;
    c.pCnpj(*fonte, "cnpjFont", true, TextoCnpjFont);
    pNaturezas(c, *fonte, "ideRend", TEventoNatureza::R4080, {"vlrBruto", "vlrBaseIR", "infoRec", false}, periodo);
}

// Closing event: the period is validated but its value is not used. ideRespInf is optional, but
// when present its CPF is required.
void pR4099(TConferencia &c, const TNoXml &evento, const QString &versao)
{
    pLeiaute(c, evento, versao);
    RegrasComuns::pIdentificacao(c, evento, false);
    static_cast<void>(RegrasComuns::pIdeEventoPeriodico(c, evento));
    if (const TNoXml *resp = evento.fFilho(u"ideRespInf")) {
        c.pCpf(*resp, "cpfResp", true, TextoCpfResp);
        c.pTelefone(*resp, "telefone", TextoTelefone);
    }
    // fechRet must be exactly 0 or 1.
    if (const TNoXml *info = c.fExigir(evento, "infoFech"))
        if (const TNoXml *fech = c.fExigir(*info, "fechRet"))
            if (fech->Texto != u"0" && fech->Texto != u"1")
                c.pFalha(*fech, TextoFechRet);
}

} // namespace RegrasEventos
