#pragma once

#include "erp/TTipoCertificado.h"

#include <QString>

// The certificate that signs and sends a company's events. Senha is in clear.
struct rCertificadoDigital
{
    TTipoCertificado Modelo = TTipoCertificado::NaoDefinido;
    QString ArquivoPFX;
    QString NumeroSerie;
    QString Senha;
    QString NumeroInscricao;
};
