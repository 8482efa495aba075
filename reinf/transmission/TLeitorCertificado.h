#pragma once

#include "reinf/transmission/TDadosCertificado.h"

typedef struct x509_st X509;

// Reads the data the system shows of a certificate.
namespace TLeitorCertificado {

TDadosCertificado fDados(X509 *cert, TSSLTipoCertificado tipo);

// Serial number as upper-case hexadecimal, most significant byte first.
QString fNumeroSerie(X509 *cert);

// The rules on the subject and issuer texts ("CN=NAME:CNPJ, OU=..., O=..., C=BR").
QString fRazaoSocial(const QString &subjectName);
// The CNPJ or CPF after the ":" of the common name, when its check digits hold; else empty.
QString fCNPJDoSujeito(const QString &subjectName);
QString fCertificadora(const QString &issuerName);

} // namespace TLeitorCertificado
