#pragma once

#include "reinf/transmission/TSSLTipos.h"

#include <QByteArray>
#include <QString>

#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct evp_md_ctx_st EVP_MD_CTX;
struct PKCS11_slot_st;
class TModuloPKCS11;

// The certificate a TDFeSSL holds: the certificate, its private key (from PKCS#12 data,
// or a token key that signs on the token) and, for a token, where it lives.
class TCertificadoCarregado
{
public:
    TCertificadoCarregado() = default;
    ~TCertificadoCarregado();
    TCertificadoCarregado(const TCertificadoCarregado &) = delete;
    TCertificadoCarregado &operator=(const TCertificadoCarregado &) = delete;

    // Takes ownership of the key (a token key may come later).
    void pDefinirChave(EVP_PKEY *chave);

    // RSA signature of `dados` with the key and the digest of `dgst` (SHA-256, SHA-512,
    // else SHA-1). Raises ECvxDFeException when the key refuses.
    QByteArray fAssinar(const QByteArray &dados, TSSLDgst dgst);

    X509 *x509 = nullptr;               // owned
    EVP_PKEY *chave = nullptr;          // owned; null until a token key is reached
    std::vector<X509 *> cadeia;         // owned: the other certificates of the PKCS#12 data
    TSSLTipoCertificado tipo = TSSLTipoCertificado::tpcDesconhecido;

    // Token certificates only.
    TModuloPKCS11 *modulo = nullptr;
    PKCS11_slot_st *slot = nullptr;
    QString serie;
    bool comPin = false;  // loaded with a PIN: unloading clears the token's login

private:
    // A signing context prepared once per key and digest; each signature copies it, which
    // spares the key set-up of every call.
    EVP_MD_CTX *FModelo = nullptr;
    int FModeloDgst = -1;
};
