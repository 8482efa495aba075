#pragma once

#include "reinf/regras/NoXmlRegras.h"
#include "reinf/regras/rFalhaRegra.h"

#include <optional>

// What every event's rules share: the list of failures and the checks on the fields of
// an element. A field a rule depends on that is missing, or a value that does not read
// as what the layout says, is itself reported: no rule passes for lack of its data.
class TConferencia
{
public:
    explicit TConferencia(QList<rFalhaRegra> &falhas) : FFalhas(falhas) {}

    void pFalha(const QString &campo, const QString &regra, const QString &texto);
    void pFalha(const TNoXml &no, const QString &texto) { pFalha(no.fCaminho(), QString(), texto); }

    // The child a rule needs; when absent a failure names it and the result is null.
    const TNoXml *fExigir(const TNoXml &pai, const char *nome);
    // A value with two decimals ("1234,56" or "1234.56") in cents. Absent: nothing (and
    // a failure when required); not a number or beyond 14 integer digits: a failure.
    std::optional<qint64> fCentavos(const TNoXml &pai, const char *nome, bool obrigatorio);
    // "AAAA-MM" as yyyy*100+mm; absent or malformed: a failure with `texto` when required
    // (malformed always fails).
    std::optional<int> fPeriodo(const TNoXml &pai, const char *nome, bool obrigatorio, const QString &texto);

    // pai/campo equals `esperado` (cents); an absent optional total counts as 0.
    void pIgual(const TNoXml &pai, const char *campo, qint64 esperado, bool obrigatorio, const QString &texto,
                const QString &regra = QString());
    // pai/campo is not greater than `limite` (cents).
    void pNaoMaior(const TNoXml &pai, const char *campo, qint64 limite, const QString &texto);
    // Only digits, at least ten (telephones).
    void pTelefone(const TNoXml &pai, const char *campo, const QString &texto);
    // A valid CPF when present (or required).
    void pCpf(const TNoXml &pai, const char *campo, bool obrigatorio, const QString &texto);
    // A valid CNPJ (14 characters) when present (or required).
    void pCnpj(const TNoXml &pai, const char *campo, bool obrigatorio, const QString &texto);
    // An inscription of the kind named by `tipo` ("1" CNPJ, "2" CPF, "4" CNO).
    void pInscricao(const TNoXml &pai, const char *campoTipo, const char *campoNumero, const QString &texto);
    // One of `validos` when present.
    void pUmDe(const TNoXml &pai, const char *campo, const QStringList &validos, const QString &texto);

private:
    QList<rFalhaRegra> &FFalhas;
};

// Periods, check digits and the parts of every event (the identifier, ideEvento of the
// periodic events, ideContri).
namespace RegrasComuns {

[[nodiscard]] bool fCnpjValido(const QString &numero);
[[nodiscard]] bool fCpfValido(const QString &numero);
// A CNO: twelve digits.
[[nodiscard]] bool fCnoValido(const QString &numero);
[[nodiscard]] std::optional<int> fPeriodo(const QString &texto);

// The event element (Id) with its ideContri; `soCnpj` for events of legal entities only.
void pIdentificacao(TConferencia &c, const TNoXml &evento, bool soCnpj);
// ideEvento of a periodic event: perApur and the receipt a rectification needs. The
// period read, when valid.
std::optional<int> pIdeEventoPeriodico(TConferencia &c, const TNoXml &evento);
// iniValid and fimValid of a validity group.
void pValidade(TConferencia &c, const TNoXml &grupo);

} // namespace RegrasComuns
