#pragma once

#include "common/StatusExportacao.h"
#include "export/staging/rExportacao.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What a staged row keeps of one event's answer in an asynchronous batch (layout 2.1.2
// on): the signed answer document (R-9001, or R-9011 for a closing), the receipt, the
// first occurrence code and the processing moment, and the status they give the row.
struct rRetornoEventoAssincrono
{
    QString Id;                 // Id of the event answered
    QString XML;                // the answer document as received
    TStatusExportacao Status = TStatusExportacao::Aguardando;
    QString Recibo;             // nrRecArqBase
    QString Codigo;             // first codResp, else cdRetorno
    QDateTime Processamento;    // dhProcess; invalid when absent
};

// A staged row whose event was posted and whose answer has not been stored yet.
struct rLinhaAguardando
{
    rExportacao Chave;  // key of the row
    QString Proto;      // protocol of its batch; empty when it never came back
    QString Event;      // Id of the event as posted
    QString XmlEnvio;   // the row's part of the batch as posted (decompressed)
    TStatusExportacao Status = TStatusExportacao::Aguardando;
};

using TArrLinhasAguardando = QList<rLinhaAguardando>;
