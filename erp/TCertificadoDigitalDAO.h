#pragma once

#include "erp/TErpDAO.h"
#include "erp/rCertificadoDigital.h"

// Tells which certificate signs a company's events: its own, registered in the ERP,
// or the proxy's, kept in the parameters.
class TCertificadoDigitalDAO : public TErpDAO
{
public:
    [[nodiscard]] bool IsProcurador(int nEmpresa) const;
    rCertificadoDigital Obter(int nEmpresa) const;
    // Makes the company sign with its own A1 certificate: the model, the PKCS#12 file
    // and its password, stored protected. False (the user told) when the company has
    // no row to hold it or the password cannot be protected.
    [[nodiscard]] bool fGravarA1(int nEmpresa, const QString &arquivoPfx, const QString &senha) const;

private:
    // The company's certificate model (0 when the company or its row is missing).
    int fModelo(int nEmpresa) const;
};
