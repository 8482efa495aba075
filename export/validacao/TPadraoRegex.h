#pragma once

#include <QString>

// The patterns of a schema message: the element it is about (from the layout's version
// tag up to the last ": " reachable without crossing "<" or ">"), and one child element
// written with its namespace in braces.
struct TPadraoRegex
{
    QString Grupo = QStringLiteral("(v+[0-9]+_+[0-9]+_+[0-9]+})([^<>]+)(\\:\\s)");
    QString FilhosDoGrupo = QStringLiteral("({+http)([^<>]+)(\\})");
};
