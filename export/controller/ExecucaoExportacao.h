#pragma once

#include "export/controller/TConjuntoDados.h"
#include "export/staging/rDadosSoap.h"

#include <QString>

#include <functional>

class TBaseExportacaoController;

// The road of every send and query of staged rows, whoever asks for it (the workbench,
// the details window, the command line): the rows taken, the folder of saved documents
// emptied, before a send the next second of the clock waited for, the controller's
// operation, and its failure told through the message interface.
namespace ExecucaoExportacao {

enum class TAcao { Enviar, Consultar, Incluir, Alterar, Excluir };

// The warning of a failed action: "Error ao enviar !", "Error ao consultar !"...
[[nodiscard]] QString fMensagemFalha(TAcao acao);

struct rResultado
{
    bool Sucesso = true;
    // The rows handed to the controller (a send of no row is not made).
    rDadosSoap Dados;
};

// The controller's operation on the rows (aExportacao for a send, an inclusion, an
// alteration or an exclusion; aConsulta for a query). `antesDaFalha` runs before the
// failure is told (a window hides its waiting panel). An error of a data source is
// raised to the caller with the rows as they were.
[[nodiscard]] bool fExecutar(TBaseExportacaoController &controller, int tabela, TAcao acao, const rDadosSoap &dados,
                             const std::function<void()> &antesDaFalha = {});

// The rows of the event's data set that the action takes (a send: the ticked rows that
// may be sent; a query: one row per protocol, whatever the ticks), then fExecutar. A
// send with no row to take sends nothing and succeeds.
[[nodiscard]] rResultado fExecutarSelecao(TBaseExportacaoController &controller, int tabela, TAcao acao,
                                          const TConjuntoDados &linhas, const std::function<void()> &antesDaFalha = {});

// Returns once the clock is in the second after the one it was called in. An event's
// identifier carries the second it is made in and a sequence; a send made in the same
// second as the one before it (a second send from the window, a run right after another)
// could otherwise repeat an identifier where the sequence cannot be drawn from the
// database.
void pAguardarProximoSegundo();

// Whether the workbench queries the rows of the event: every staged event (on 2.1.2 the
// batches are answered by their protocols; on 1.03 only the closing has one, and the
// rows whose answer was lost are looked up by their event's key).
[[nodiscard]] bool fConsultaPermitida(int tabela);
// Whether a row's protocol is queried on the server after an operation of the details
// window: any event on 2.1.2, only the closing of a period (not its reopening) on 1.03.
[[nodiscard]] bool fConsultaNoServidor(int tabela, const QString &reabe);

} // namespace ExecucaoExportacao
