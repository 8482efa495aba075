#pragma once

#include <QDate>
#include <QString>

// What the demo database holds. Same options and same seed, same data.
struct TOpcoesDemo
{
    int Empresas = 12;         // head offices; each has 0 to 3 establishments
    int Notas = 2000;          // service invoices, taken and provided together
    int Competencias = 6;      // consecutive periods with invoices, from PrimeiraCompetencia
    QString PrimeiraCompetencia = QStringLiteral("201805");
    // Payments and receipts with tax withheld at source, over as many periods from
    // their own first one (their events exist since 2023), besides one of each kind per
    // head office in that first period.
    int Pagamentos = 600;
    QString PrimeiraCompetenciaPagamentos = QStringLiteral("202401");
    quint32 Semente = 20180501;
    // The day the ERP's eSocial records and the staged history are dated from (the
    // adding step stamps R-1000 and R-1070 rows with today's month). Null: today.
    QDate Hoje;
    // Forced writes of the finished database. The data goes in without them (much
    // faster); they are turned on at the end unless this is false (throw-away
    // databases of benchmarks).
    bool GravacaoSincrona = true;
};
