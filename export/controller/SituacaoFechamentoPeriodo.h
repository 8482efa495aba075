#pragma once

#include "common/StatusExportacao.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Whether a company's period stands open or closed at the tax authority, as far as the
// staged rows of a closing event tell: the closing of the periodic events (R-2099) and
// any closing kept the same way (a staging table with Seque, Reabe "S" for a
// reopening, Statu and Dtrec), so each closing event asks with its own table number.
namespace SituacaoFechamentoPeriodo {

enum class TSituacao {
    SemFechamento,        // no closing was ever accepted: open
    Fechado,              // the last accepted row is a closing
    Reaberto,             // the last accepted row is a reopening: open
    AguardandoFechamento, // the last row sent is a closing still without its answer
    AguardandoReabertura, // ... a reopening still without its answer
    NaoLida,              // the rows could not be read
};

// What the rule needs of a staged row.
struct rLinhaFechamento
{
    int Seque = 0;
    bool Reabertura = false; // Reabe "S"
    TStatusExportacao Status = TStatusExportacao::Nenhum;
    QDateTime Dtrec;         // reception at the tax authority; invalid when none came
};

// The situation the rows of one key (company, period, environment) give: the latest row
// that reached the tax authority decides (finalized: closed or reopened; waiting for
// its answer: waiting). A row never sent or refused changes nothing there. Rows are
// ordered by sequence; among rows of one sequence (a reopening and the closing sent
// after it share a number) by reception, a row without one being the newer, and then
// the closing after the reopening.
[[nodiscard]] TSituacao fSituacaoDasLinhas(QList<rLinhaFechamento> linhas);

// The situation of the company's period in the environment (1 production, 2 restricted)
// from the staging table of the closing event `tabela` (2099). NaoLida when the table
// cannot be read (a database without it, a connection lost).
[[nodiscard]] TSituacao fSituacaoDoPeriodo(int tabela, int empresa, const QString &competencia, int ambiente);

// "Período 06/2018 da empresa 0004: fechado", "...: aberto (reaberto)",
// "...: aguardando resposta do fechamento"...
[[nodiscard]] QString fTexto(TSituacao situacao, int empresa, const QString &competencia);

} // namespace SituacaoFechamentoPeriodo
