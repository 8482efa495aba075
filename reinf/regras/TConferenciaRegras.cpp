/*
 * Provides TConferencia's checking primitives and the RegrasComuns helpers called by each event
 * rule. Each check reads a named child of a TNoXml node and, when the child is absent or breaks a
 * rule, appends a failure with path, rule id and message to FFalhas through pFalha. Nothing is
 * thrown, so checking continues and one bad value can yield several failures. fCentavos turns
 * amounts into exact cents and fPeriodo turns periods into year*100+month. The RegrasComuns
 * functions validate the contributor header, the event Id, the periodic ideEvento and validity
 * ranges.
 */
#include "reinf/regras/TConferenciaRegras.h"

#include "common/RotinasDocumento.h"

#include <QDate>

namespace {

const QString TextoAusente = QStringLiteral("Campo obrigatório para a validação não informado.");
const QString TextoNumero = QStringLiteral("Valor numérico inválido.");

QString fCaminhoFilho(const TNoXml &pai, const char *nome)
{
    // Builds the path of a child that may not exist, used to report absences.
    return pai.fCaminho() + QLatin1Char('/') + QLatin1String(nome);
}

bool fSoDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Empty text is not all digits, so an empty field fails in fCnoValido and pTelefone.
    return !texto.isEmpty();
}

} // namespace

void TConferencia::pFalha(const QString &campo, const QString &regra, const QString &texto)
{
    // Failures accumulate in order of detection, with no deduplication.
    FFalhas.append({campo, regra, texto});
}

const TNoXml *TConferencia::fExigir(const TNoXml &pai, const char *nome)
{
    const TNoXml *no = pai.fFilho(QLatin1String(nome));
    // Absence is always reported; an optional child is read with fFilho directly instead.
    if (!no)
        pFalha(fCaminhoFilho(pai, nome), QString(), TextoAusente);
    return no;
}

std::optional<qint64> TConferencia::fCentavos(const TNoXml &pai, const char *nome, bool obrigatorio)
{
    const TNoXml *no = pai.fFilho(QLatin1String(nome));
    if (!no) {
        if (obrigatorio)
            pFalha(fCaminhoFilho(pai, nome), QString(), TextoAusente);
        return std::nullopt;
    }
    // Exact in cents: the totals are compared to the cent, never through floating point.
    const QString &t = no->Texto;
    // A comma wins as the decimal separator, and a dot is looked for only when there is no comma.
    // Thousands separators are refused: "1.234,56" splits into "1.234", which fails fSoDigitos.
    qsizetype separador = t.indexOf(QLatin1Char(','));
    if (separador < 0)
        separador = t.indexOf(QLatin1Char('.'));
    const QStringView inteiros = separador < 0 ? QStringView(t) : QStringView(t).left(separador);
    const QStringView decimais = separador < 0 ? QStringView() : QStringView(t).mid(separador + 1);
    // At most 14 integer digits and 2 decimals keeps the value in cents below 10^16, inside
    // qint64. A sign, or an empty integer part as in ",50", is refused.
    if (!fSoDigitos(inteiros) || inteiros.size() > 14 || decimais.size() > 2
        || (!decimais.isEmpty() && !fSoDigitos(decimais))) {
        pFalha(no->fCaminho(), QString(), TextoNumero);
        return std::nullopt;
    }
    qint64 valor = inteiros.toLongLong() * 100;
    if (!decimais.isEmpty())
        valor += decimais.size() == 1 ? decimais.toInt() * 10 : decimais.toInt();
    return valor;
}

std::optional<int> TConferencia::fPeriodo(const TNoXml &pai, const char *nome, bool obrigatorio, const QString &texto)
{
    const TNoXml *no = pai.fFilho(QLatin1String(nome));
    if (!no) {
        if (obrigatorio)
            pFalha(fCaminhoFilho(pai, nome), QString(), texto);
        return std::nullopt;
    }
    // Absence and a bad format report the same message, texto.
    const std::optional<int> periodo = RegrasComuns::fPeriodo(no->Texto);
    if (!periodo)
        pFalha(no->fCaminho(), QString(), texto);
    return periodo;
}

void TConferencia::pIgual(const TNoXml &pai, const char *campo, qint64 esperado, bool obrigatorio,
                          const QString &texto, const QString &regra)
{
    const bool presente = pai.fFilho(QLatin1String(campo)) != nullptr;
    const std::optional<qint64> valor = fCentavos(pai, campo, obrigatorio);
    // A required field that is absent was already reported by fCentavos, so it is not compared. An
    // optional absent field is compared as zero and fails only when esperado is not zero.
    if (!presente && obrigatorio)
        return;
    // An unreadable value was already reported by fCentavos and is not compared.
    if (presente && !valor)
        return;
    if (valor.value_or(0) != esperado)
        pFalha(fCaminhoFilho(pai, campo), regra, texto);
}

void TConferencia::pNaoMaior(const TNoXml &pai, const char *campo, qint64 limite, const QString &texto)
{
    const std::optional<qint64> valor = fCentavos(pai, campo, false);
    // An absent value passes; an unreadable one passes this check but was reported by fCentavos.
    if (valor && *valor > limite)
        pFalha(fCaminhoFilho(pai, campo), QString(), texto);
}

void TConferencia::pTelefone(const TNoXml &pai, const char *campo, const QString &texto)
{
    const TNoXml *no = pai.fFilho(QLatin1String(campo));
    // An absent phone passes; a present one must be all digits, at least ten of them.
    if (no && (!fSoDigitos(no->Texto) || no->Texto.size() < 10))
        pFalha(no->fCaminho(), QString(), texto);
}

void TConferencia::pCpf(const TNoXml &pai, const char *campo, bool obrigatorio, const QString &texto)
{
    const TNoXml *no = pai.fFilho(QLatin1String(campo));
    if (!no) {
        if (obrigatorio)
            pFalha(fCaminhoFilho(pai, campo), QString(), texto);
        return;
    }
    // fCpfValido demands exactly 11 characters, so a formatted number with dots or a hyphen fails.
    if (!RegrasComuns::fCpfValido(no->Texto))
        pFalha(no->fCaminho(), QString(), texto);
}

void TConferencia::pCnpj(const TNoXml &pai, const char *campo, bool obrigatorio, const QString &texto)
{
    const TNoXml *no = pai.fFilho(QLatin1String(campo));
    if (!no) {
        if (obrigatorio)
            pFalha(fCaminhoFilho(pai, campo), QString(), texto);
        return;
    }
    if (!RegrasComuns::fCnpjValido(no->Texto))
        pFalha(no->fCaminho(), QString(), texto);
}

void TConferencia::pInscricao(const TNoXml &pai, const char *campoTipo, const char *campoNumero, const QString &texto)
{
    const TNoXml *tipo = fExigir(pai, campoTipo);
    const TNoXml *numero = fExigir(pai, campoNumero);
    if (!tipo || !numero)
        return;
    bool valido = false;
    // Types 1, 2 and 4 select CNPJ, CPF and CNO. Any other type leaves valido false, and the
    // failure goes on the number, not the type.
    if (tipo->Texto == u"1")
        valido = RegrasComuns::fCnpjValido(numero->Texto);
    else if (tipo->Texto == u"2")
        valido = RegrasComuns::fCpfValido(numero->Texto);
    else if (tipo->Texto == u"4")
        valido = RegrasComuns::fCnoValido(numero->Texto);
    if (!valido)
        pFalha(numero->fCaminho(), QString(), texto);
}

void TConferencia::pUmDe(const TNoXml &pai, const char *campo, const QStringList &validos, const QString &texto)
{
    const TNoXml *no = pai.fFilho(QLatin1String(campo));
    // An absent field passes; matching is exact and case-sensitive.
    if (no && !validos.contains(no->Texto))
        pFalha(no->fCaminho(), QString(), texto);
}

namespace RegrasComuns {

namespace {

const QString TextoId = QStringLiteral(
    "A identificação única do evento (Id) é composta por 36 caracteres, conforme disposto a seguir: "
    "IDTNNNNNNNNNNNNNNAAAAMMDDHHMMSSQQQQQ");
const QString TextoNrInsc = QStringLiteral(
    "Se {tpInsc} for igual a [1], deve ser um número de CNPJ válido. Se {tpInsc} for igual a [2], deve ser um "
    "CPF válido. Se for um CNPJ deve ser informada a raiz/base de oito posições, exceto se a natureza jurídica do "
    "contribuinte declarante for de Administração Pública Direta Federal, ou seja, [101-5, 104-0, 107-4, 116-3 ou "
    "134-1], situação em que o campo deve ser informado com o CNPJ completo (14 posições).");
const QString TextoNrInscCnpj = QStringLiteral(
    "Deve ser um número de CNPJ válido. Deve ser informada a raiz/base de oito posições, exceto se a natureza "
    "jurídica do contribuinte declarante for de Administração Pública Direta Federal, ou seja, [101-5, 104-0, "
    "107-4, 116-3 ou 134-1], situação em que o campo deve ser informado com o CNPJ completo (14 posições).");
const QString TextoTpInscCnpj = QStringLiteral("Valores válidos: 1.");
const QString TextoTpInsc = QStringLiteral("Valores válidos: 1, 2");
const QString TextoPerApur = QStringLiteral(
    "Informar o ano/mês de referência das informações no formato AAAA-MM.");
const QString TextoPerApurFuturo = QStringLiteral("Não pode ser maior que o ano/mês corrente.");
const QString TextoNrRecibo = QStringLiteral("O preenchimento é obrigatório se {indRetif} = [2].");
const QString TextoIniValid = QStringLiteral(
    "Deve ser uma data válida, igual ou posterior à data de início de obrigatoriedade da EFD-Reinf para o "
    "contribuinte, no formato AAAA-MM.");
const QString TextoFimValid = QStringLiteral(
    "Se informado, deve estar no formato AAAA-MM e ser um período igual ou posterior a {iniValid}.");

// A root of a CNPJ: eight digits (or, for the new alphanumeric CNPJ, capitals too).
bool fRaizCnpj(QStringView texto)
{
    // Eight characters, each a digit or an uppercase ASCII letter.
    if (texto.size() != 8)
        return false;
    for (QChar c : texto)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return true;
}

} // namespace

// The length gate runs before fCNPJValido.
bool fCnpjValido(const QString &numero)
{
    // Only the bare number: the layout has no separators.
    return numero.size() == 14 && fCNPJValido(numero);
}

bool fCpfValido(const QString &numero)
{
    return numero.size() == 11 && fCPFValido(numero);
}

bool fCnoValido(const QString &numero)
{
    // Only twelve digits are required; no check digit is computed.
    return numero.size() == 12 && fSoDigitos(numero);
}

std::optional<int> fPeriodo(const QString &texto)
{
    // Exactly seven characters, with the hyphen at index 4.
    if (texto.size() != 7 || texto.at(4) != QLatin1Char('-'))
        return std::nullopt;
    const QStringView ano = QStringView(texto).left(4);
    const QStringView mes = QStringView(texto).mid(5, 2);
    if (!fSoDigitos(ano) || !fSoDigitos(mes))
        return std::nullopt;
    const int m = mes.toInt();
    const int a = ano.toInt();
    if (m < 1 || m > 12 || a < 1900)
        return std::nullopt;
    // Year a and month m give a*100+m, so periods compare in order as plain integers.
    return a * 100 + m;
}

void pIdentificacao(TConferencia &c, const TNoXml &evento, bool soCnpj)
{
    const TNoXml *ide = c.fExigir(evento, "ideContri");
    const QString id = evento.Id;
    const QString caminhoId = evento.fCaminho() + QStringLiteral("/@id");
    // Without ideContri the Id can only be checked for length, since its type and number parts are
    // compared with ideContri.
    if (!ide) {
        if (id.size() != 36)
            c.pFalha(caminhoId, QStringLiteral("REGRA_VALIDA_ID_EVENTO"), TextoId);
        return;
    }
    const TNoXml *tpInsc = c.fExigir(*ide, "tpInsc");
    const TNoXml *nrInsc = c.fExigir(*ide, "nrInsc");
    if (!tpInsc || !nrInsc)
        return;
    const QString &tipo = tpInsc->Texto;
    const QString &numero = nrInsc->Texto;
    bool valido = false;
    // Type 1 accepts either the eight-character root or a full valid CNPJ.
    if (tipo == u"1")
        valido = fRaizCnpj(numero) || fCnpjValido(numero);
    else if (tipo == u"2" && !soCnpj)
        valido = fCpfValido(numero);
    else
        c.pFalha(tpInsc->fCaminho(), QString(), soCnpj ? TextoTpInscCnpj : TextoTpInsc);
    // An unknown or refused type gets one failure on tpInsc; the number is flagged only under an
    // accepted type.
    if (!valido && (tipo == u"1" || (tipo == u"2" && !soCnpj)))
        c.pFalha(nrInsc->fCaminho(), QString(), soCnpj ? TextoNrInscCnpj : TextoNrInsc);

    // ID, the kind of inscription, the number completed with zeros on the right, the
    // moment of generation and a sequence.
    bool idValido = id.size() == 36 && id.startsWith(u"ID") && id.mid(2, 1) == tipo
                    && id.mid(3, 14) == numero.leftJustified(14, QLatin1Char('0'), true)
                    && fSoDigitos(QStringView(id).mid(17));
    // After the 17-character prefix come yyyyMMdd at 17, HHmmss at 25 and a five-digit sequence at
    // 31. The time parts are range-checked here because QDate covers only the date.
    if (idValido) {
        const QDate data = QDate::fromString(id.mid(17, 8), QStringLiteral("yyyyMMdd"));
        const int hora = id.mid(25, 2).toInt();
        const int minuto = id.mid(27, 2).toInt();
        const int segundo = id.mid(29, 2).toInt();
        idValido = data.isValid() && hora < 24 && minuto < 60 && segundo < 60;
    }
    if (!idValido)
        c.pFalha(caminhoId, QStringLiteral("REGRA_VALIDA_ID_EVENTO"), TextoId);
}

std::optional<int> pIdeEventoPeriodico(TConferencia &c, const TNoXml &evento)
{
    const TNoXml *ide = c.fExigir(evento, "ideEvento");
    if (!ide)
        return std::nullopt;
    // indRetif 2 needs the receipt of the event being corrected; an empty nrRecibo element counts
    // as missing.
    if (ide->fTexto(u"indRetif") == u"2" && ide->fTexto(u"nrRecibo").isEmpty())
        c.pFalha(ide->fCaminho() + QStringLiteral("/nrRecibo"), QStringLiteral("REGRA_EVE_IND_RETIFICACAO"),
                 TextoNrRecibo);
    const std::optional<int> periodo = c.fPeriodo(*ide, "perApur", true, TextoPerApur);
    const QDate hoje = QDate::currentDate();
    // Compared with the system clock's current month; a period equal to the current month passes.
    if (periodo && *periodo > hoje.year() * 100 + hoje.month())
        c.pFalha(ide->fCaminho() + QStringLiteral("/perApur"), QString(), TextoPerApurFuturo);
    return periodo;
}

void pValidade(TConferencia &c, const TNoXml &grupo)
{
    // iniValid is required and fimValid is optional; equal periods pass.
    const std::optional<int> inicio = c.fPeriodo(grupo, "iniValid", true, TextoIniValid);
    const std::optional<int> fim = c.fPeriodo(grupo, "fimValid", false, TextoFimValid);
    if (inicio && fim && *fim < *inicio)
        c.pFalha(grupo.fCaminho() + QStringLiteral("/fimValid"), QString(), TextoFimValid);
}

} // namespace RegrasComuns
