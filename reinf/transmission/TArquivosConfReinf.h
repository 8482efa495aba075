#pragma once

#include "reinf/transmission/TArquivosConf.h"

// The files of the Reinf component: the shared settings; the Reinf services name their
// files themselves (request and answer stems, R-5001 and R-5011 texts).
class TArquivosConfReinf : public TArquivosConf
{
    Q_OBJECT

public:
    explicit TArquivosConfReinf(TConfiguracoes &AOwner) : TArquivosConf(AOwner) {}
};
