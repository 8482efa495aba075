#pragma once

#include "export/controller/IServicoAssincrono.h"
#include "export/staging/TExportacaoAssincronaDAO.h"

#include <QDateTime>

// Rows left waiting without an answer on layout 1.03 (a post whose answer was lost, a
// sender that died after storing its batch, a claim whose send never stored one) looked
// up by their event's key in the tax authority's receipt query, before any of them is
// offered for sending again:
// - a receipt of the row's own event Id: stored, "Finalizado" (a refused closing "Erro");
// - no event stored with the row (its send stopped before the batch was stored, and a
//   batch is stored before it is posted): "Erro", offered for sending again;
// - not found, and its post older than the minutes a post may still be waiting for its
//   answer, or the user chose to send it again: "Erro", offered for sending again;
// - not found yet, post more recent: left waiting (its sender may still be waiting).
// A receipt query that does not answer leaves every row waiting.
class TVerificacaoPorChave
{
public:
    TVerificacaoPorChave(int tabela, IServicoAssincrono &servico, int minutosReserva, bool reenvioEscolhido);

    // False when a row was left waiting or the query failed (the user has been told).
    [[nodiscard]] bool fVerificar(const TArrLinhasAguardando &linhas);

    // The moment an event Id was made (its 14 digits after the inscription); invalid
    // when the Id does not carry one.
    [[nodiscard]] static QDateTime fMomentoDoId(const QString &id);

private:
    int FTabela;
    IServicoAssincrono &FServico;
    int FMinutosReserva;
    bool FReenvioEscolhido;
    TExportacaoAssincronaDAO FDao;
};
