#pragma once

#include <QString>

class TCvxReinf;

// The commands on layout 2.1.2: the signed events of the component as one asynchronous
// batch, and the batch query by protocol. Both print JSON on standard output and return
// the exit status; a refusal of the service goes to standard error with its message.

// Posts the batch and prints its protocol; with `aguardarSegundos` > 0, queries it (with
// back-off) until it is processed or the time is over and prints the events' answers.
int fEnviarLoteAssincrono(TCvxReinf &reinf, int aguardarSegundos);
// Queries a batch once and prints the answer.
int fConsultarLoteAssincrono(TCvxReinf &reinf, const QString &protocolo);
