#pragma once

#include <QString>

// The test certificates made by tools/certs/make-test-certs.sh, once per test program,
// in CORVEX_BINARY_DIR/test-certs (the script locks the folder, so parallel test
// programs wait for the one that makes them).
struct TCertificadoTesteA1
{
    QString pfx;    // PKCS#12 file (key and certificate), protected by `senha`
    QString crt;    // the certificate in PEM
    QString chave;  // the key in PEM, unprotected (for command-line tools only)
    QString senha;
    QString cnpj;
    QString nome;
    QString serie;  // serial number, upper-case hexadecimal without separators
};

struct TCertificadosTeste
{
    QString pasta;
    QString caCrt;          // test CA: issuer of every certificate below
    QString caChave;
    QString servicoCrt;     // the local service's certificate (localhost, 127.0.0.1)
    QString servicoChave;
    TCertificadoTesteA1 a1Valido;
    TCertificadoTesteA1 a1Vencido;  // expired on 2021-01-01
    TCertificadoTesteA1 a1Futuro;   // a1Valido's company, valid only from 2090-01-01

    // A3: key generated on a SoftHSM2 token, never extractable.
    QString softhsm2Conf;       // value for the SOFTHSM2_CONF environment variable
    QString moduloPkcs11;       // /usr/lib/softhsm/libsofthsm2.so
    QString opensslConfPkcs11;  // OpenSSL configuration that loads the pkcs11 engine with that module
    QString tokenRotulo;
    QString pinA3;
    QString a3Id;               // CKA_ID of the key and certificate, hexadecimal
    QString a3Crt;
    QString a3Cnpj;
    QString a3Nome;
    QString serieA3;
};

// Makes the certificates on first use in this process and returns them; also sets
// SOFTHSM2_CONF in this process's environment so the token is found. Throws
// std::runtime_error with the script's output when it fails.
const TCertificadosTeste &fCertificadosTeste();
