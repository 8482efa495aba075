#pragma once

#include <QString>

// What a schema message is about: the element and the names of its child elements,
// one a line.
struct TMsgAlertaPaiFilho
{
    QString Grupo;
    QString Filhos;
};
