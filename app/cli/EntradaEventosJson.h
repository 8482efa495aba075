#pragma once

#include "reinf/documents/TReinfEventos.h"

#include <QString>

// Reads {"eventos": [...]} from a file and adds one event per entry to the container:
// "tipo" picks the event, "Sequencial" and "Id" are optional, and the object named
// after the item's event property ("evtInfoContri"...) fills it. Raises on the first
// fault, naming its place.
void pLerEventosJson(const QString &arquivo, TReinfEventos &eventos);
