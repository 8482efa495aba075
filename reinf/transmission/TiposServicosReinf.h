#pragma once

#include "reinf/transmission/TStatusReinf.h"

#include <QByteArray>
#include <QString>

#include <functional>

// What a notification of the services carries (`OnTransmissaoEventos`).
enum class TEventosReinf { erEnvioLote, erRetornoLote, erEnvioConsulta, erRetornoConsulta };

// The service a request goes to; its name is the endpoint key's stem.
enum class TLayOutReinf { LayEnvioLoteEventos, LayConsultaLoteEventos };

// `OnTransmissaoEventos`: the UTF-8 bytes of an exchanged text and what it is.
using TNotifyEventosReinf = std::function<void(const QByteArray &AXML, TEventosReinf ATipo)>;

// "EnviarLoteEventos", "ConsultarLoteEventos".
QString fNomeServicoLayout(TLayOutReinf layout);
