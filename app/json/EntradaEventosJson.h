#pragma once

#include "reinf/documents/TReinfEventos.h"

#include <QString>

// Reads {"eventos": [...]} from a file and adds one event per entry to the container:
// "tipo" picks the event, "Sequencial" and "Id" are optional, and the object named
// after the item's event property ("evtInfoContri"...) fills it. Raises on the first
// fault, naming its place.
// An input without events is refused too.
void pLerEventosJson(const QString &arquivo, TReinfEventos &eventos);
// Raises naming every identifier that more than one generated event carries: the
// service would take them as one event.
void pRecusarIdsRepetidos(TReinfEventos &eventos);
