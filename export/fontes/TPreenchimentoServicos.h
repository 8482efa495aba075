#pragma once

#include "export/fontes/rLinhaRecusada.h"
#include "export/staging/rExportacao.h"
#include "reinf/documents/TTotaisServicos.h"

#include <functional>

// What the events of services taken and provided do the same way: the walk over the
// batch's rows and the refusal of a row without invoices.
class TPreenchimentoServicos
{
public:
    // Calls `preencher` for each row in order. A row that raises ELinhaRecusada adds no
    // event: it goes to `recusadas` with its message and the next row follows; without
    // `recusadas` the refusal ends the batch (raised).
    static void pPorLinha(const TArrExportacao &linhas, TLinhasRecusadas *recusadas,
                          const std::function<void(const rExportacao &)> &preencher);
    // Raises ELinhaRecusada when the row found no invoice: an event without one would
    // fail the schema and take its whole batch with it. `contraparte` names the provider
    // or client ("o prestador 50").
    static void pExigirNotas(const TTotaisServicos &servicos, const rExportacao &linha, const QString &contraparte);
};
