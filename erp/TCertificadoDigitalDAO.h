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

private:
    // The company's certificate model (0 when the company or its row is missing).
    int fModelo(int nEmpresa) const;
};
