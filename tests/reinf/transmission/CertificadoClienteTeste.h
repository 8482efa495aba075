#pragma once

#include <QString>

#include <vector>

struct x509_st;
struct evp_pkey_st;

// A PKCS#12 file opened with OpenSSL for the transport tests (the facade does the same
// for the program); frees what it holds.
class CertificadoClienteTeste
{
public:
    CertificadoClienteTeste(const QString &pfx, const QString &senha);
    ~CertificadoClienteTeste();
    CertificadoClienteTeste(const CertificadoClienteTeste &) = delete;
    CertificadoClienteTeste &operator=(const CertificadoClienteTeste &) = delete;

    x509_st *Certificado = nullptr;
    evp_pkey_st *Chave = nullptr;
    std::vector<x509_st *> Cadeia;
};
