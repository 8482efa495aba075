// R-1000, the contributor's information.
#include "reinf/regras/RegrasEventos.h"

namespace {

// Failure messages passed to pFalha and the field checks; the bracketed and braced markers are
// literal text, and nothing in this file fills them in.
const QString TextoClassTrib = QStringLiteral(
    "Deve ser um dos códigos existentes na Tabela 08. Os códigos [21] e [22] somente podem ser utilizados se "
    "{tpInsc} do contribuinte for igual a [2]. Para os demais códigos, {tpInsc} deve ser igual a [1].");
const QString TextoDesoneracao = QStringLiteral(
    "Pode ser igual a [1] apenas se a classificação tributária for igual a [02, 03, 99]. Nos demais casos deve "
    "ser igual a [0].");
const QString TextoAcordo = QStringLiteral("Só pode ser igual a [1] se {classTrib} for igual a [60].");
const QString TextoSitPJ = QStringLiteral("Informação obrigatória e exclusiva para pessoa jurídica.");
const QString TextoDtObito = QStringLiteral(
    "Informação permitida apenas se {tpInsc} do contribuinte for igual a [2]. Não pode ser anterior ao ano de 1960.");
const QString TextoCpfCtt = QStringLiteral("Preencher com o número do CPF do contato.");
const QString TextoFoneFixo = QStringLiteral(
    "O preenchimento é obrigatório se o campo {foneCel} não for preenchido. Se preenchido, deve conter apenas "
    "números, com o mínimo de dez dígitos.");
const QString TextoFoneCel = QStringLiteral(
    "Se preenchido, deve conter apenas números, com o mínimo de dez dígitos.");
const QString TextoTelefone = QStringLiteral(
    "Se preenchido, deve conter apenas números com o mínimo de dez dígitos.");
const QString TextoCnpjSoftHouse = QStringLiteral("CNPJ da empresa desenvolvedora do software.");
const QString TextoCnpjEFR = QStringLiteral(
    "Preenchimento obrigatório e exclusivo se {ideEFR} = [N]. Informação validada no cadastro do CNPJ da RFB.");

// The classifications of Tabela 08.
const QStringList &fTabela08()
{
    // Built once on first call; contains() scans these 19 codes linearly.
    static const QStringList codigos = {
        QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("06"),
        QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("60"),
        QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("85"), QStringLiteral("99")};
    return codigos;
}

// tpInsc comes from ideContri and is empty when that group is absent; then classTrib 21 or 22
// fails, and a present indSitPJ or dtObito fails too.
void pCadastro(TConferencia &c, const TNoXml &cadastro, const QString &tpInsc)
{
    const TNoXml *classTrib = c.fExigir(cadastro, "classTrib");
    // classe stays empty when classTrib is missing, so an indDesoneracao or indAcordoIsenMulta of
    // 1 fails because no class matches.
    const QString classe = classTrib ? classTrib->Texto : QString();
    if (classTrib) {
        const bool pessoaFisica = classe == u"21" || classe == u"22";
        // Examples: classTrib 21 with tpInsc 1 fails, 99 with tpInsc 2 fails, and a code outside
        // the table fails whatever tpInsc is.
        if (!fTabela08().contains(classe) || (pessoaFisica != (tpInsc == u"2")))
            c.pFalha(*classTrib, TextoClassTrib);
    }
    // An absent field reads as empty text, so only an explicit 1 is tested; the path is built by
    // hand because no element pointer is kept.
    if (cadastro.fTexto(u"indDesoneracao") == u"1" && classe != u"02" && classe != u"03" && classe != u"99")
        c.pFalha(cadastro.fCaminho() + QStringLiteral("/indDesoneracao"), QString(), TextoDesoneracao);
    if (cadastro.fTexto(u"indAcordoIsenMulta") == u"1" && classe != u"60")
        c.pFalha(cadastro.fCaminho() + QStringLiteral("/indAcordoIsenMulta"), QString(), TextoAcordo);
    const bool temSitPJ = cadastro.fFilho(u"indSitPJ") != nullptr;
    // indSitPJ must be present exactly when tpInsc is 1: present with 2 fails, absent with 1
    // fails.
    if (temSitPJ != (tpInsc == u"1"))
        c.pFalha(cadastro.fCaminho() + QStringLiteral("/indSitPJ"), QString(), TextoSitPJ);
    // left(4).toInt() takes the year; "2015-03-01" gives 2015 and passes when tpInsc is 2, while
    // text not starting with digits gives 0 and fails as earlier than 1960.
    if (const TNoXml *obito = cadastro.fFilho(u"dtObito"))
        if (tpInsc != u"2" || obito->Texto.left(4).toInt() < 1960)
            c.pFalha(*obito, TextoDtObito);

    if (const TNoXml *contato = c.fExigir(cadastro, "contato")) {
        c.pCpf(*contato, "cpfCtt", true, TextoCpfCtt);
        // At least one phone is required, and the failure is pinned to foneFixo; both phones then
        // go through pTelefone.
        if (!contato->fFilho(u"foneFixo") && !contato->fFilho(u"foneCel"))
            c.pFalha(contato->fCaminho() + QStringLiteral("/foneFixo"), QString(), TextoFoneFixo);
        c.pTelefone(*contato, "foneFixo", TextoFoneFixo);
        c.pTelefone(*contato, "foneCel", TextoFoneCel);
    }
    // softHouse may repeat, and each occurrence is checked on its own.
    for (const TNoXml *soft : cadastro.fFilhos(u"softHouse")) {
        c.pCnpj(*soft, "cnpjSoftHouse", true, TextoCnpjSoftHouse);
        c.pTelefone(*soft, "telefone", TextoTelefone);
    }
    if (const TNoXml *efr = cadastro.fFilho(u"infoEFR")) {
        const bool naoEFR = efr->fTexto(u"ideEFR") == u"N";
        const bool temCnpj = efr->fFilho(u"cnpjEFR") != nullptr;
        // cnpjEFR must be present exactly when ideEFR is N; pCnpj runs only when that presence
        // rule holds, so a misplaced cnpjEFR yields a single failure.
        if (naoEFR != temCnpj)
            c.pFalha(efr->fCaminho() + QStringLiteral("/cnpjEFR"), QString(), TextoCnpjEFR);
        else if (temCnpj)
            c.pCnpj(*efr, "cnpjEFR", true, TextoCnpjEFR);
    }
}

} // namespace

namespace RegrasEventos {

void pR1000(TConferencia &c, const TNoXml &evento, const QString &)
{
    RegrasComuns::pIdentificacao(c, evento, false);
    // tpInsc is read before infoContri is checked because pCadastro's class, indSitPJ and dtObito
    // rules depend on it.
    const TNoXml *ideContri = evento.fFilho(u"ideContri");
    const QString tpInsc = ideContri ? ideContri->fTexto(u"tpInsc") : QString();
    const TNoXml *info = c.fExigir(evento, "infoContri");
    if (!info)
        return;
    // Only the first operation found, in the order inclusao, alteracao, exclusao, is checked, and
    // the return ends the event there; with none, the loop falls through so the failure names
    // inclusao.
    for (const char *operacao : {"inclusao", "alteracao", "exclusao"}) {
        const TNoXml *op = info->fFilho(QLatin1String(operacao));
        if (!op)
            continue;
        // idePeriodo is demanded in each operation, while infoCadastro and novaValidade are
        // checked only when present.
        if (const TNoXml *periodo = c.fExigir(*op, "idePeriodo"))
            RegrasComuns::pValidade(c, *periodo);
        if (const TNoXml *cadastro = op->fFilho(u"infoCadastro"))
            pCadastro(c, *cadastro, tpInsc);
        if (const TNoXml *nova = op->fFilho(u"novaValidade"))
            RegrasComuns::pValidade(c, *nova);
        return;
    }
    c.fExigir(*info, "inclusao");
}

} // namespace RegrasEventos
