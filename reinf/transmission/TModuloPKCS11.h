#pragma once

#include "reinf/transmission/PonteirosOpenSsl.h"
#include "reinf/transmission/TSSLTipos.h"

#include <QList>
#include <QString>

#include <memory>

struct PKCS11_slot_st;

// The certificate store: the certificates on the tokens of one PKCS#11 module.
// One libp11 context per module path lives for the whole process: a token keeps its
// login per process, so the PIN handed for one facade serves every other one.
class TModuloPKCS11
{
public:
    struct TCertificadoToken
    {
        std::shared_ptr<X509> x509;     // an own reference
        PKCS11_slot_st *slot = nullptr; // lives as long as the module
        TSSLTipoCertificado tipo = TSSLTipoCertificado::tpcDesconhecido;
    };

    // Result of a PIN hand-over.
    enum class TResultadoLogin { rlOk, rlPinErrado, rlPinBloqueado, rlOutroErro };

    // The module of that path, loaded on first use; nullptr when it cannot be loaded.
    [[nodiscard]] static TModuloPKCS11 *fAbrir(const QString &caminho);

    // Every certificate of every token, in slot order then token order. A certificate is
    // an A3 when its token asks for a login or holds a key with the certificate's id.
    [[nodiscard]] QList<TCertificadoToken> fCertificados();

    // Hands the PIN to the slot's token (nothing when it is logged in already).
    [[nodiscard]] TResultadoLogin fLogin(PKCS11_slot_st *slot, const QByteArray &pin, QString &erro);
    [[nodiscard]] bool fLogado(PKCS11_slot_st *slot);
    void pLogout(PKCS11_slot_st *slot);

    // The private key of the certificate on the slot's token, or null when the token
    // shows none (for instance before the login).
    [[nodiscard]] TChavePropria fChavePrivada(PKCS11_slot_st *slot, X509 *cert);

    // The process-wide list of serial numbers whose PIN was handed to their token.
    [[nodiscard]] static bool fPinEntregue(const QString &serie);
    static void pRegistrarPin(const QString &serie);
    [[nodiscard]] static bool fRemoverPin(const QString &serie);

    ~TModuloPKCS11();

private:
    TModuloPKCS11() = default;

    struct TDados;
    std::unique_ptr<TDados> d;
};
