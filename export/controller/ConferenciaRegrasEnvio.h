#pragma once

#include "export/fontes/rLinhaRecusada.h"
#include "export/staging/rExportacao.h"

#include <QString>

class TCvxReinf;

// The layout's rules on the events of a batch before they are signed: an event that
// breaks them would only come back refused, so its row is kept out of the send.
namespace ConferenciaRegrasEnvio {

// Parameter "EXML" "03" of company 0 is 1: "Enviar eventos que não passam nas regras
// do leiaute" (for an advanced user; off by default).
[[nodiscard]] bool fEnviarComFalhas();

// Checks each event of the component (built as it will be signed). The rows of `linhas`
// not in `recusadas` have one event each, in order; a row whose event fails goes to
// `recusadas` with its failures and its event leaves the component. When the events
// cannot be matched to their rows, any failure keeps the whole batch out. Raises as
// signing would for an event that cannot be built.
void pConferir(TCvxReinf &componente, const TArrExportacao &linhas, TLinhasRecusadas &recusadas);

// What is stored with a refused row: a document with one occurrence per message, read
// back like the answer of a refused event.
[[nodiscard]] QString fDocumentoRecusa(const QStringList &mensagens);
// The code stored with a refused row.
[[nodiscard]] QString fCodigoRecusa();

} // namespace ConferenciaRegrasEnvio
