#pragma once

#include <QList>
#include <QString>

// The columns of the export workbench's grid for one event: its own first column
// (what the row is about), then the dates, the operation, the flow, the status and the
// selection box, each over a column of the event's master data set.
enum class TTipoColunaGrade { Texto, Data, Operacao, Fluxo, Status, Selecao };

struct rColunaGrade
{
    QString Titulo;
    QString Campo;  // column of the master data set ("SERVICO", "DTOPE_2010", "ENVIO")
    TTipoColunaGrade Tipo = TTipoColunaGrade::Texto;
    int Largura = 100;
};

// The columns of the event's grid; none for an event the workbench does not show.
[[nodiscard]] QList<rColunaGrade> fColunasGrade(int tabela);
