#pragma once

#include <QJsonObject>

class TRetornoLoteAssincrono;
class TRetornoEventoReinf;
class TRetornoRecibosEvento;

// The answers of the asynchronous batch (layout 2.1.2) as JSON: names as in the answers,
// date-times as "AAAA-MM-DDTHH:MM:SS" (null when the answer had none).
QJsonObject fJsonRetornoLoteAssincrono(const TRetornoLoteAssincrono &ret);
QJsonObject fJsonRetornoEvento(const TRetornoEventoReinf &ret);
QJsonObject fJsonRetornoRecibos(const TRetornoRecibosEvento &ret);
