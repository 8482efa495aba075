/*
 * Draws the random part of identifiers from Qt's global generator; bounded excludes its limit, so
 * maximo + 1 makes maximo itself reachable.
 */
#include "reinf/documents/IReinfComponente.h"

#include <QRandomGenerator>

int IReinfComponente::fSortear(int maximo)
{
    return static_cast<int>(QRandomGenerator::global()->bounded(maximo + 1));
}
