#pragma once

#include "export/controller/ChaveReciboEvento.h"
#include "export/staging/rRetornoEventoAssincrono.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the export engine asks of the asynchronous reception of the tax authority
// (layout 2.1.2 on): post a batch, query a batch by its protocol, find an event's
// receipt by its key. Every answer carries the text the user is shown when it is not
// the expected one.

// How a posted batch ended.
enum class TSituacaoEnvioLote {
    Recebido, // 201: the batch has its protocol
    Recusado, // refused (422, 413, 415, 495/496, 500, other 4xx): nothing of it was received
    Ocupado,  // 423/429 still after waiting: nothing of it was received
    Incerto,  // no answer (connection lost, time-out) or a status the reception does not
              // answer with (502, 504, 200...): it may have been received
};

struct rRespostaEnvioLote
{
    TSituacaoEnvioLote Situacao = TSituacaoEnvioLote::Incerto;
    QString Protocolo;
    QString XML;      // the answer as received (empty when there was none)
    QString Codigo;   // cdResposta, else the HTTP status
    QString Mensagem; // what the user is told when the batch was not received
};

enum class TSituacaoConsultaLote {
    Processando,  // cdResposta 1: ask again later
    Processado,   // 2 or 3: every event has its answer
    Desconhecido, // 404 / 9: no batch under this protocol
    Falha,        // the query itself failed (8, 423/429 still after waiting, 495/496, 500, no answer)
};

struct rRespostaConsultaLote
{
    TSituacaoConsultaLote Situacao = TSituacaoConsultaLote::Falha;
    QString XML;
    QList<rRetornoEventoAssincrono> Eventos;
    QString Mensagem;
};

// A receipt the key query found.
struct rReciboEncontrado
{
    QString Id;       // the event Id it belongs to
    QString Recibo;
    int Situacao = 0; // 1 active, 2 rectified, 3 excluded (R-2099 also 4 processing, 5 refused)
    QString XML;      // the part of the answer that names it
};

// The receipt of the event of this Id among those the key query found (null when the
// tax authority holds none for it).
[[nodiscard]] const rReciboEncontrado *fReciboDoEvento(const QList<rReciboEncontrado> &recibos, const QString &evento);
// The answer a found receipt gives its row: refused (5) is "Erro" without a receipt,
// any other situation "Finalizado" with it.
[[nodiscard]] rRetornoEventoAssincrono fRetornoDoRecibo(const rReciboEncontrado &recibo);

struct rRespostaConsultaRecibo
{
    bool Respondida = false;
    QList<rReciboEncontrado> Recibos;
    QString Mensagem;
};

class IServicoAssincrono
{
public:
    virtual ~IServicoAssincrono() = default;
    virtual rRespostaEnvioLote fEnviarLote(const QByteArray &lote) = 0;
    virtual rRespostaConsultaLote fConsultarLote(const QString &protocolo) = 0;
    virtual rRespostaConsultaRecibo fConsultarRecibo(const rChaveReciboEvento &chave) = 0;
};

// The status an event's answer gives its row: cdRetorno 0 Finalizado, 2 (still being
// processed) Aguardando, anything else Erro; an event refused as a repetition of one
// already received (MS0022) is Finalizado with the original receipt it names.
[[nodiscard]] TStatusExportacao fStatusRetornoEvento(const QString &cdRetorno, const QStringList &codigos,
                                                      const QString &recibo);
