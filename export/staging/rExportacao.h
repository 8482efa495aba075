#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One staged row as the screens and the data sources see it: its key (company,
// period, operation date, environment, operation, sequence and the optional key
// columns of its table) and a few values carried between the layers.
struct rExportacao
{
    int Empre = 0;
    int Funci = 0;
    QString Compe;          // "yyyymm"
    QDateTime Dtope;
    int Opera = 0;          // 0 inclusion, 1 alteration, 2 exclusion
    int Ambie = 0;          // 1 production, 2 restricted production
    int Seque = 0;
    int Codig = 0;
    QString Recib;
    QString RecAr;
    int Filia = 0;
    QDateTime DtIni;
    QString CpRes;
    int TpRes = 0;
    bool Envio = false;
    int Apura = 0;
    QString Proce;
    bool IsRetificadora = false;
    QString CodigoDoEvento; // "R-3010"
    QString Reabe;          // "S" for a reopening row of 2099
    bool LimparBaseHomologacao = false;
};

using TArrExportacao = QList<rExportacao>;
