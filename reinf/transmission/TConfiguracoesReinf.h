#pragma once

#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCertificadosConf.h"
#include "reinf/transmission/TConfiguracoes.h"
#include "reinf/transmission/TGeralConfReinf.h"
#include "reinf/transmission/TWebServicesConf.h"

// The settings tree of the Reinf component: section "Reinf", the Reinf general and file
// settings, and the built-in endpoint resource "CvxReinfServicos".
class TConfiguracoesReinf : public TConfiguracoes
{
    Q_OBJECT

public:
    // Raises ECvxDFeException unless `AOwner` is a TCvxDFe.
    explicit TConfiguracoesReinf(QObject *AOwner);

    TGeralConfReinf &Geral() const { return static_cast<TGeralConfReinf &>(TConfiguracoes::Geral()); }
    TArquivosConfReinf &Arquivos() const
    {
        return static_cast<TArquivosConfReinf &>(TConfiguracoes::Arquivos());
    }
};
