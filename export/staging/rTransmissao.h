#pragma once

#include "export/staging/rConsulta.h"
#include "export/staging/rExportacao.h"

// The context of one transmission. Every write of the staging DAO takes the row's
// key from Exportacao; the sequence lookup of a transmission takes it from Consulta.
struct rTransmissao
{
    int nTabela = 0;            // event number, 2010
    QString XMLRT;
    QString XMLEN;
    rExportacao Exportacao;     // the row being written
    TArrExportacao aExportacoes; // every row of the batch
    rConsulta Consulta;
};

using rArrTransmissao = QList<rTransmissao>;
