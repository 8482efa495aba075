#pragma once

#include <QString>

// The proxy certificate as kept in the parameters of a company. cSenha is in clear.
struct rCertificados
{
    int nTipoCertificado = 0;
    QString cArquivoPFX;
    QString cNumeroSerie;
    QString cSenha;
    QString cNumeroInscricao;
};
