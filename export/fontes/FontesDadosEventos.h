#pragma once

#include "export/fontes/rLinhaRecusada.h"
#include "export/staging/rExportacao.h"

class TCvxReinf;

// The data sources of the events: each fills one event document per staged row in
// the component, reading what the event needs from the ERP tables. The controller
// calls these for one batch (or one row of 1000 and 2060) and nothing else.
namespace FontesDadosEventos {

// The events of a batch of rows of one event number. 2099 goes to the reopening source
// (R-2098) when the first row's Reabe is "S". A number without a source adds nothing
// and succeeds. Database errors and a company the database lacks raise. A row whose data
// cannot make a sound event adds none and goes to `recusadas` (its place in `linhas`);
// without `recusadas` it ends the batch (ELinhaRecusada).
[[nodiscard]] bool fAddDadosEventos(int tabela, TCvxReinf &componente, const TArrExportacao &linhas,
                                    TLinhasRecusadas *recusadas = nullptr);
// The event of a single row of 1000 or 2060.
[[nodiscard]] bool fAddDadosEventoUnico(int tabela, TCvxReinf &componente, const rExportacao &linha);

} // namespace FontesDadosEventos
