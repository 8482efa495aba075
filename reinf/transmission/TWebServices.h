#pragma once

#include "reinf/transmission/TConsultar.h"
#include "reinf/transmission/TEnvioLote.h"
#include "reinf/transmission/TServicosReinfIni.h"

// The services of the Reinf component and the endpoint INI they share (loaded once, the
// first time a service needs an address, and kept for the component's life).
class TWebServices
{
    // First: the services keep a reference to it.
    TServicosReinfIni FServicos;
    IDonoServicosReinf &FOwner;

public:
    explicit TWebServices(IDonoServicosReinf &AOwner);

    // Runs the batch service (cleared first); raises on every failure.
    [[nodiscard]] bool Envia();
    // Stores the protocol and runs the query service; raises on every failure.
    [[nodiscard]] bool Consulta(const QString &AProtocolo);

    // The version number and address of a service for the owner's environment and version.
    void LerServicoDeParams(TLayOutReinf LayOutServico, double &Versao, QString &URL);

    TServicosReinfIni &Servicos() { return FServicos; }

    TEnvioLote EnvioLote;
    TConsultar Consultar;
};
