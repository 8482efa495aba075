#pragma once

#include "export/staging/rExportacao.h"

// A staged row as the protocol query sees it.
struct rConsulta
{
    int Empre = 0;
    int Funci = 0;
    QString Compe;
    QDateTime Dtope;
    int Opera = 0;
    int Ambie = 0;
    int Seque = 0;
    QString Proto;
    QString RecAr;
    int Statu = 0;
    QString Event;
    int Codig = 0;
    int Filia = 0;
    QDateTime DtIni;
    QString CpRes;
    int TpRes = 0;
    bool Envio = false;
    int Apura = 0;
    QString Proce;
    QString Reabe;
    QString Recib;
    rExportacao aSoap;
};

using TArrConsulta = QList<rConsulta>;

// The key fields of a query row as an export row (the sequence lookup of a
// transmission takes its key from the query side).
rExportacao fChaveDaConsulta(const rConsulta &consulta);
