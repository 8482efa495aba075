/*
 * Sends the two Reinf operations to their services and resolves each service's address.
 * LerServicoDeParams loads the endpoint table from the owner's Params or INI file on first use,
 * then looks up the address for the owner's environment and version.
 */
#include "reinf/transmission/TWebServices.h"

#include "reinf/transmission/IDonoServicosReinf.h"

TWebServices::TWebServices(IDonoServicosReinf &AOwner)
    : FOwner(AOwner)
    , EnvioLote(AOwner, FServicos)
    , Consultar(AOwner, FServicos)
{
}

bool TWebServices::Envia()
{
    EnvioLote.Clear();
    return EnvioLote.Executar();
}

bool TWebServices::Consulta(const QString &AProtocolo)
{
    Consultar.Protocolo = AProtocolo;
    return Consultar.Executar();
}

void TWebServices::LerServicoDeParams(TLayOutReinf LayOutServico, double &Versao, QString &URL)
{
    if (!FServicos.fCarregado())
        FServicos.pCarregar(FOwner.fParams(), FOwner.fIniServicos());
    Versao = fVersaoReinfParaDbl(FOwner.fVersaoDF());
    URL = FServicos.fLocalizarUrl(FOwner.fHomologacao(), fNomeServicoLayout(LayOutServico), Versao);
}
