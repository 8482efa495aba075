#pragma once

#include <QJsonObject>

class TRetEnvioLote;
class TRetConsulta;

// The objects read from a return, as JSON: property names as in the model, enumerations
// by member name, date-times as "AAAA-MM-DDTHH:MM:SS" (null when the answer had none).
QJsonObject fJsonRetEnvioLote(const TRetEnvioLote &ret);
QJsonObject fJsonRetConsulta(const TRetConsulta &ret);
