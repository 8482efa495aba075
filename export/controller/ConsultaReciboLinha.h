#pragma once

#include <QString>

class TBaseExportacaoController;
struct rTransmissao;

// "Consultar recibo" of the details window: what the tax authority holds for the key of the
// row's event (read from the event as posted), by the receipt query of layout 2.1.2. This is
// how a row whose answer never came is completed without sending it again.
struct rResultadoReciboLinha
{
    bool Consultado = false; // the query was answered and read
    bool Gravado = false;    // the receipt of the row's own event Id was stored on the row
    QString Resumo;          // what was found, in words (or why nothing could be asked)
};

// Stores nothing unless an event of the row's own Id is found: then its receipt, with the
// status it gives (active, rectified, excluded: "Finalizado"; refused: "Erro"); a closing
// still being processed is left waiting. Every failure (no posted event, a key the query
// does not take, an HTTP error, a body that is no answer) comes back in `Resumo` and is
// shown as a warning.
[[nodiscard]] rResultadoReciboLinha fConsultarReciboDaLinha(TBaseExportacaoController &controller,
                                                            const rTransmissao &linha);
