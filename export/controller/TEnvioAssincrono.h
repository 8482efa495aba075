#pragma once

#include "export/controller/IServicoAssincrono.h"
#include "export/staging/TExportacaoAssincronaDAO.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class TCvxReinf;

// The post of one asynchronous batch (layout 2.1.2 on) for staged rows of one event
// number, one event per row in the order of the rows.
//
// The batch is checked against its schema, then every row stores its own part of it
// (the batch holding just its event, with the event's Id and digest; flow "Envio do
// Lote", status "Aguardando") and the writes are committed before anything is posted:
// a process that dies during the post leaves rows that the next query finds waiting.
// Then the batch is posted: a protocol is stored with every row; a refusal (or a
// service still busy after waiting) marks only this batch's rows "Erro" with its
// answer and shows the message; no answer at all, or one that leaves it unsure whether
// the batch was received, leaves the rows waiting without a protocol (keeping what came
// back), to be found by their key, never sent again blindly.
class TEnvioAssincrono
{
public:
    TEnvioAssincrono(int tabela, IServicoAssincrono &servico);

    // The signed events of the component, one per row. Raises (nothing stored, nothing
    // posted) when the events do not make a valid batch; false when the batch was not
    // received (the user has been told).
    [[nodiscard]] bool fEnviar(TCvxReinf &componente, const TArrExportacao &linhas);
    // The rows' own events once more exactly as they were posted (same Id, same
    // signature), in batches of at most 50: the tax authority answers an event it had
    // received with its original receipt (MS0022). A row without a readable part is
    // marked "Erro" so it can be sent as a new event.
    [[nodiscard]] bool fReenviar(TCvxReinf &componente, const TArrLinhasAguardando &linhas);

    // The protocols of the batches received by this object, in order.
    [[nodiscard]] const QStringList &Protocolos() const { return FProtocolos; }

    // The signed event inside a stored part (the batch of one event).
    [[nodiscard]] static QByteArray fEventoDaParte(const QString &parte);

private:
    struct rParte
    {
        rExportacao Linha;
        QByteArray Evento;
    };
    [[nodiscard]] bool fPostar(TCvxReinf &componente, const QList<rParte> &partes);
    [[nodiscard]] bool fMarcarRecusa(const QList<rParte> &partes, const rRespostaEnvioLote &resposta);

    int FTabela;
    IServicoAssincrono &FServico;
    TExportacaoAssincronaDAO FDao;
    QStringList FProtocolos;
};
