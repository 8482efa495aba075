#pragma once

#include <QDateTime>
#include <QString>

// What the staging table keeps of a sent batch and of the two kinds of return. The
// texts are searched with the plain-text readers, so the first event, digest,
// protocol and status found belong to the row being written (the caller removes the
// events of the rows already written).

struct rDadosEnvioLote
{
    QString Event; // id of the first evento of loteEventos
    QString Hashe; // first DigestValue
};

// From the batch return (R-5001 per event).
struct rDadosRetornoLote
{
    QString Proto;  // nrProtEntr
    QString RecAr;  // nrRecArqBase
    QDateTime Dtrec; // dhProcess; invalid when absent or not a valid date
    QString Respo;  // cdStatus
};

// From the answer of a protocol query (R-5011).
struct rDadosRetornoConsulta
{
    QDateTime Dtrec; // dhProcess
    QDateTime Dtpro; // dhProcess
    QString Respo;   // first codResp
    QString Recib;   // nrProtEntr
    QString Recar;   // nrRecArqBase
};

rDadosEnvioLote fDadosDoEnvioLote(const QString &lote);
rDadosRetornoLote fDadosDoRetornoLote(const QString &retorno);
rDadosRetornoConsulta fDadosDoRetornoConsulta(const QString &retorno);

// "2018-05-10T10:20:30.5-03:00" -> "10/05/2018 10:20:30" (first 19 characters rewritten).
QString fDhProcessReescrito(const QString &dhProcess);
// The date-time of a dhProcess (midnight when it has no time); invalid when blank, when
// its date is not a valid date or its time not a valid time.
QDateTime fDataHoraDoRetorno(const QString &dhProcess);
