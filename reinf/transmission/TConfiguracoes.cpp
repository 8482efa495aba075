/*
 * Holds the settings tree of a document component. It checks that the owner is a TCvxDFe and keeps
 * pointers to four sub-objects handed in by the derived tree. It forwards copying and the SSL
 * hand-over to those sub-objects. Assign and pRepassarAoSSL dereference the sub-objects, so they
 * may run only after pDefinirSubObjetos.
 */
#include "reinf/transmission/TConfiguracoes.h"

#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TArquivosConf.h"
#include "reinf/transmission/TCertificadosConf.h"
#include "reinf/transmission/TCvxDFe.h"
#include "reinf/transmission/TGeralConf.h"
#include "reinf/transmission/TWebServicesConf.h"

namespace {

TCvxDFe &fDonoValidado(QObject *AOwner)
{
    auto *dono = qobject_cast<TCvxDFe *>(AOwner);
    if (!dono)
        throw ECvxDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TCvxDFe"));
    return *dono;
}

} // namespace

// The owner check runs inside the base initializer, so a wrong owner throws before the QObject
// exists. The second cast then cannot yield null.
TConfiguracoes::TConfiguracoes(QObject *AOwner)
    : QObject(&fDonoValidado(AOwner)), FOwner(*qobject_cast<TCvxDFe *>(AOwner))
{
    setObjectName(QStringLiteral("Configuracoes"));
}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::pDefinirSubObjetos(TGeralConf *geral, TWebServicesConf *webServices,
                                        TCertificadosConf *certificados, TArquivosConf *arquivos)
{
    FGeral = geral;
    FWebServices = webServices;
    FCertificados = certificados;
    FArquivos = arquivos;
}

void TConfiguracoes::Assign(const TConfiguracoes &DeConfiguracoes)
{
    if (&DeConfiguracoes == this)
        return;
    FGeral->Assign(DeConfiguracoes.Geral());
    FWebServices->Assign(DeConfiguracoes.WebServices());
    FCertificados->Assign(DeConfiguracoes.Certificados());
    FArquivos->Assign(DeConfiguracoes.Arquivos());
}

void TConfiguracoes::pRepassarAoSSL()
{
    FGeral->pRepassarAoSSL();
    FWebServices->pRepassarAoSSL();
    FCertificados->pRepassarAoSSL();
}

TDFeSSL &TConfiguracoes::SSL() const
{
    return FOwner.SSL();
}
