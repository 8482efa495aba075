#pragma once

#include "reinf/documents/TOcorrenciaRetornoReinf.h"

#include <QDateTime>
#include <QString>

#include <vector>

struct TNoRetorno;

// The kinds of answer the tax authority writes for one event of layout 2.1.2.
enum class TTipoRetornoEvento
{
    Desconhecido,
    R9001,  // evtTotal: R-1000 ... R-3010, R-9000
    R9005,  // evtRet: R-4010, R-4020, R-4040, R-4080
    R9011,  // evtTotalContrib: R-2099 (the consolidated totals)
    R9015,  // evtRetCons: R-4099
};

// The answer to one event (R-9001, R-9005, R-9011 or R-9015): status, occurrences,
// receipt, protocol and totals. Lenient with what real answers get wrong against their
// own schemas (the answer's own id, tpEv, dates, unknown groups); strict with what the
// system keeps: the status must be a code of the layout, a success must carry a
// well-formed receipt, and receipts and identifiers hold no character outside the layout.
class TRetornoEventoReinf
{
public:
    // Reads one answer document (root Reinf). Never raises; false with Erro() otherwise.
    [[nodiscard]] bool LerXml(const QString &xml);
    // The same from the document's root already read (inside a batch answer).
    [[nodiscard]] bool LerNo(const TNoRetorno &reinf, const QString &xml);
    const QString &Erro() const { return FErro; }

    // "R-9001", ... ; empty for an unknown kind.
    QString fNomeTipo() const;
    // The event was accepted (cdRetorno 0): its receipt is NrRecArqBase.
    [[nodiscard]] bool fAceito() const { return CdRetorno == 0; }
    // Whether an occurrence with this code was recorded ("MS0022": sent before).
    [[nodiscard]] bool fTemOcorrencia(const QString &codigo) const;

    TTipoRetornoEvento Tipo = TTipoRetornoEvento::Desconhecido;
    QString Id;          // the answer's own id
    QString PerApur;
    QString TpInsc;
    QString NrInsc;
    int CdRetorno = -1;  // 0 success, 1 error, 2 processing (R-9001)
    QString DescRetorno;
    std::vector<TOcorrenciaEventoReinf> Ocorrencias;
    QString NrRecArqBase;  // the receipt
    QString NrProtEntr;    // protocol (nrProtLote in R-9005)
    QDateTime DhRecepcao;  // null when absent or unreadable
    QDateTime DhProcess;
    QString TpEv;
    QString FechRet; // R-9015: "0" closing, "1" reopening
    QString IdEv;
    QString Hash;
    // R-9011 / R-9015: whether there is information in the period, and the DCTFWeb id.
    QString IndExistInfo;
    QString IdentEscritDCTF;
    std::vector<TTotalRetornoReinf> Totais;
    QString XML;  // the answer document as received

private:
    void pLerTotais(const TNoRetorno &evento);
    QString FErro;
};

namespace LeituraRetornoReinf {
// "2018-06-01T09:30:00", with or without fraction and zone; null when unreadable.
QDateTime fDataHora(const QString &texto);
// "1234,56" or "1234.56"; 0 when unreadable.
double fValor(const QString &texto);
// A receipt, protocol or identifier: 1..maximo characters among letters, digits, '.', '-'.
[[nodiscard]] bool fCodigoValido(const QString &texto, int maximo);
// An event Id: "ID" and 34 digits (or capital letters, for the alphanumeric CNPJ).
[[nodiscard]] bool fIdEventoValido(const QString &id);
std::vector<TOcorrenciaEventoReinf> fOcorrencias(const TNoRetorno *ideStatus);
} // namespace LeituraRetornoReinf
