#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A row of a batch kept out of its send (by its data source, or by the layout's rules
// on its event), with why: its place in the batch and the messages stored with it.
struct rLinhaRecusada
{
    qsizetype Indice = 0;
    QStringList Mensagens;
};

using TLinhasRecusadas = QList<rLinhaRecusada>;
