/*
 * Out-of-line bodies of the deleter, so only this file includes OpenSSL's headers; each overload
 * calls the matching OpenSSL free function.
 */
#include "reinf/transmission/PonteirosOpenSsl.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

void TLiberarOpenSsl::operator()(X509 *x) const noexcept { X509_free(x); }
void TLiberarOpenSsl::operator()(EVP_PKEY *k) const noexcept { EVP_PKEY_free(k); }
void TLiberarOpenSsl::operator()(EVP_MD_CTX *c) const noexcept { EVP_MD_CTX_free(c); }
