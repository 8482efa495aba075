#pragma once

#include "export/controller/TConjuntoDados.h"

#include <QJsonObject>

class TBaseExportacaoController;
class TSessaoBancoCli;

// The staged rows of an event as the commands load and print them.

// The master data set of the event for the run: the user's environment and period,
// and the company of the run for the events the screen filters by company (checked
// as the screen checks it). The rows of 1000 and 2060, which the screen shows for
// every company, are limited to the company named with --empresa. Raises when the
// company is refused or the rows cannot be read.
[[nodiscard]] TConjuntoDados fCarregarLinhasCli(TBaseExportacaoController &controller, const TSessaoBancoCli &sessao,
                                                int evento);

// {"linhas": [{COLUMN: value, ..., "operacao": ..., "fluxo": ..., "status": ...}]}:
// every column of the set by its name, dates as AAAA-MM-DDTHH:MM:SS, and the texts the
// grid shows for the operation, the flow and the status.
[[nodiscard]] QJsonObject fJsonLinhas(const TConjuntoDados &dados, int evento);
