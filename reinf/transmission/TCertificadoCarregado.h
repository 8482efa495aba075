#pragma once

#include "reinf/transmission/PonteirosOpenSsl.h"
#include "reinf/transmission/TSSLTipos.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct PKCS11_slot_st;
class TModuloPKCS11;

// The certificate a TDFeSSL holds: the certificate, its private key (from PKCS#12 data,
// or a token key that signs on the token) and, for a token, where it lives.
class TCertificadoCarregado
{
public:
    TCertificadoCarregado() = default;
    TCertificadoCarregado(const TCertificadoCarregado &) = delete;
    TCertificadoCarregado &operator=(const TCertificadoCarregado &) = delete;

    // Takes the key (a token key may come later).
    void pDefinirChave(TChavePropria chave);

    // RSA signature of `dados` with the key and the digest of `dgst` (SHA-256, SHA-512,
    // else SHA-1). Raises ECvxDFeException when the key refuses.
    [[nodiscard]] QByteArray fAssinar(const QByteArray &dados, TSSLDgst dgst);

    TX509Proprio x509;
    TChavePropria chave;                // null until a token key is reached
    std::vector<TX509Proprio> cadeia;   // the other certificates of the PKCS#12 data
    TSSLTipoCertificado tipo = TSSLTipoCertificado::tpcDesconhecido;

    // Token certificates only.
    TModuloPKCS11 *modulo = nullptr;    // not owned: lives for the whole process
    PKCS11_slot_st *slot = nullptr;     // not owned: lives as long as its module
    QString serie;
    bool comPin = false;  // loaded with a PIN: unloading clears the token's login

private:
    // A signing context prepared once per key and digest; each signature copies it, which
    // spares the key set-up of every call.
    TContextoAssinaturaProprio FModelo;
    int FModeloDgst = -1;
};
