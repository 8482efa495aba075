#pragma once

#include "erp/TErpDAO.h"
#include "erp/TTipoCertificado.h"
#include "erp/rCertificados.h"

// Keeps the proxy certificates (parameters "CERT" of a company, or of company 0 for
// every company). Failures return false without a message: the windows tell the user.
class TCertificadoProcuradorDao : public TErpDAO
{
public:
    // Sets the certificate model of every company of the ERP.
    [[nodiscard]] bool AlterarModeloCertificadoTodasEmpresas(TTipoCertificado Modelo) const;
    // Whether the company has any proxy-certificate row of its own.
    [[nodiscard]] bool fExisteRegistroParametro(int AEmpresa) const;
    // Deletes the company's proxy-certificate rows.
    [[nodiscard]] bool fExcluirParametro(int AEmpresa) const;
    // Stores the company's proxy certificate (codes "00" to "04"); the password is kept
    // protected, never in clear.
    [[nodiscard]] bool fGravar(int AEmpresa, const rCertificados &certificado) const;
};
