#pragma once

#include "export/controller/IServicoAssincrono.h"
#include "export/staging/TExportacaoAssincronaDAO.h"

class TCvxReinf;

// The answers of asynchronous batches (layout 2.1.2 on) stored with the staged rows of
// one event number.
//
// By protocol: the batch query gives each event's answer (R-9001, or R-9011 for a
// closing), stored with the row that posted that event (same event Id): its status
// "Finalizado" or "Erro", its receipt. A batch still being processed leaves its rows
// waiting; a row the answer of a processed batch leaves out is looked for by key, as
// below. A protocol the service no longer knows had its events received: the rows
// still waiting are posted again exactly as they were (same Id, same signature), and
// an event already processed is answered with its original receipt (MS0022).
// By key: a row whose batch answer never came has no protocol; it is looked for by its
// event's key and a receipt of its own event Id completes it. A row not found there is
// posted again exactly as it was: an event that had been received is answered with its
// original receipt, any other is received now. Nothing is sent as a new event without
// the user. The batches posted again are queried once right away.
class TConsultaAssincrona
{
public:
    TConsultaAssincrona(int tabela, IServicoAssincrono &servico);

    // False when the query failed (the user has been told); true also while the batch
    // is still being processed (the user is told to query again later).
    [[nodiscard]] bool fConsultarProtocolo(TCvxReinf &componente, const QString &protocolo);
    [[nodiscard]] bool fConsultarPorChave(TCvxReinf &componente, const TArrLinhasAguardando &linhas);

private:
    [[nodiscard]] bool fConsultar(TCvxReinf &componente, const QString &protocolo, bool reenviar);
    // Posts the rows' events again and queries the new batches once.
    [[nodiscard]] bool fReenviar(TCvxReinf &componente, const TArrLinhasAguardando &linhas);

    int FTabela;
    IServicoAssincrono &FServico;
    TExportacaoAssincronaDAO FDao;
};
