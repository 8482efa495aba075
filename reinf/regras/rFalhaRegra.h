#pragma once

#include <QList>
#include <QString>

// A rule of the layout an event breaks: where (the field's path from /Reinf), the rule's
// name when the layout gives one (REGRA_...), and the rule's text as the layout words it.
struct rFalhaRegra
{
    QString Campo;
    QString Regra;
    QString Mensagem;
};

// The rules checked on one event document.
struct rResultadoRegras
{
    QString Evento; // "R-2060"
    QString Id;     // the event's id attribute
    QString Versao; // "1_03_02", "2_01_02"
    QList<rFalhaRegra> Falhas;
};
