#pragma once

#include <QString>

class TRetornoEventoReinf;
class TRetornoLoteAssincrono;
class TRetornoRecibosEvento;

// The answers of the tax authority as a person reads them, in Portuguese: the status in
// words, every occurrence (type, code, message, where), protocol and receipt, and the totals
// of R-9001/R-9005/R-9011/R-9015 as a small table per inscription and tax. The windows and the
// command line's text output show this first; the XML stays for whoever asks for it.
namespace ResumoRetorno {

QString fSituacaoLote(int cdResposta);
QString fSituacaoEvento(int cdRetorno);

// One event's answer.
QString fEvento(const TRetornoEventoReinf &retorno);
// A batch answer (reception or query) with each event's answer.
QString fLote(const TRetornoLoteAssincrono &lote);
// Any answer document of layout 2.1.2 (a batch answer or one event's answer); a text that
// is neither gives a line saying so, never an exception.
QString fXml(const QString &xml);
// The summary of a stored answer when it is a layout 2.1.2 answer (a batch answer, R-9001,
// R-9005, R-9011, R-9015); empty for anything else (a 1.03 answer, a refusal's message).
// The receipt query's answer: per event found, its Id (marked when it is `idProprio`),
// receipt, situation, reception time and channel.
QString fRecibos(const TRetornoRecibosEvento &retorno, const QString &idProprio = QString());
// With `idEvento`, a batch answer is told only for that event (with the batch's status and
// protocol) when it holds it.
QString fDoArmazenado(const QString &xml, const QString &idEvento = QString());

} // namespace ResumoRetorno
