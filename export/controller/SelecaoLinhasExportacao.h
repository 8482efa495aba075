#pragma once

#include "export/controller/TConjuntoDados.h"
#include "export/staging/rConsulta.h"
#include "export/staging/rExportacao.h"

// What the export screen hands to the controller, taken from the event's master data
// set, for every front end (the workbench, the command line).
namespace SelecaoLinhasExportacao {

// The rows to send: those whose ENVIO is true and that have no receipt, a status
// (empty counts as 0) below "Aguardando" and operation (empty counts as 0) inclusion,
// in data-set order; each with its key, receipts and, where the event has them, its
// counterpart, establishment, process and reopening flag.
[[nodiscard]] TArrExportacao fLinhasParaEnviar(const TConjuntoDados &dados, int tabela);
// One query row per distinct protocol of the set (the first row of each, in data-set
// order; rows without a protocol give one row that the controller skips), whatever
// their ENVIO.
[[nodiscard]] TArrConsulta fLinhasParaConsultar(const TConjuntoDados &dados, int tabela);

// The row's key (company, period, operation date, operation, environment, sequence
// and, where the event has them, counterpart, establishment, process and reopening
// flag), as the deletion of a staged row takes it.
[[nodiscard]] rExportacao fChaveDaLinha(const TConjuntoDados &dados, qsizetype linha, int tabela);
// The row as the details of a staged row take it: its key with its protocol, status,
// event identifier and receipts.
[[nodiscard]] rConsulta fConsultaDaLinha(const TConjuntoDados &dados, qsizetype linha, int tabela);

} // namespace SelecaoLinhasExportacao
