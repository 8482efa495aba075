#pragma once

#include "erp/rCertificados.h"

#include <QString>

// The proxy certificate of a company (parameters "CERT" "00".."04"), falling back to
// the one of company 0 value by value. The password comes back in clear.
void pObterCertificados(const QString &empresa, rCertificados &certificados);
