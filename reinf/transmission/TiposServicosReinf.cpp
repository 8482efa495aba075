/*
 * Maps a layout to the service-name stem of the endpoint keys; any layout other than sending gives
 * the query name.
 */
#include "reinf/transmission/TiposServicosReinf.h"

QString fNomeServicoLayout(TLayOutReinf layout)
{
    return layout == TLayOutReinf::LayEnvioLoteEventos ? QStringLiteral("EnviarLoteEventos")
                                                       : QStringLiteral("ConsultarLoteEventos");
}
