#pragma once

#include "erp/TTabGrEmpr.h"
#include "export/staging/rExportacao.h"
#include "reinf/documents/TIdeEvento.h"
#include "reinf/documents/TInscricao.h"

// What every data source writes the same way in its events.
namespace RegrasFontesDados {

// Environment, issuer and version of the issuing application from the staged row.
void pPreencherIdeEvento(TIdeEvento &ideEvento, const rExportacao &linha);
// The company's CNPJ, or its CPF when the CNPJ is blank.
void pPreencherIdeContri(TInscricao &ideContri, const TTabGrEmpr &empresa);

// The sequence written in the next event's identifier. Identifiers carry the second
// they were made in, so the sequence runs on over the batches of the process (1 to
// 99999, then again from 1): two sends in one second never repeat an identifier.
[[nodiscard]] int fProximoSequencial();

} // namespace RegrasFontesDados
