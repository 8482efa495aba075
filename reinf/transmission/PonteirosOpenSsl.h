#pragma once

#include <memory>

// Owning handles of the OpenSSL objects the transmission keeps: each frees its object
// with the library's own call. The types are only declared here, so a header that holds
// a handle does not bring OpenSSL's headers with it.
typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct evp_md_ctx_st EVP_MD_CTX;

struct TLiberarOpenSsl
{
    void operator()(X509 *x) const noexcept;
    void operator()(EVP_PKEY *k) const noexcept;
    void operator()(EVP_MD_CTX *c) const noexcept;
};

using TX509Proprio = std::unique_ptr<X509, TLiberarOpenSsl>;
using TChavePropria = std::unique_ptr<EVP_PKEY, TLiberarOpenSsl>;
using TContextoAssinaturaProprio = std::unique_ptr<EVP_MD_CTX, TLiberarOpenSsl>;
