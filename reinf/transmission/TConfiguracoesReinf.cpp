/*
 * Builds the Reinf settings tree. It creates its four sub-objects with this tree as owner,
 * registers them in the order pDefinirSubObjetos takes, and sets the section "Reinf" and the
 * endpoint resource name.
 */
#include "reinf/transmission/TConfiguracoesReinf.h"

TConfiguracoesReinf::TConfiguracoesReinf(QObject *AOwner)
    : TConfiguracoes(AOwner)
{
    auto *geral = new TGeralConfReinf(*this);
    auto *webServices = new TWebServicesConf(*this);
    auto *certificados = new TCertificadosConf(*this);
    auto *arquivos = new TArquivosConfReinf(*this);
    pDefinirSubObjetos(geral, webServices, certificados, arquivos);
    pDefinirSessaoIni(QStringLiteral("Reinf"));
    webServices->SetResourceName(QStringLiteral("CvxReinfServicos"));
}
