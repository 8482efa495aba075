/*
 * Reads a PKCS#12 file with OpenSSL and keeps its certificate, private key and any extra
 * certificates, throwing std::runtime_error if the file cannot be read or parsed; the destructor
 * frees all three.
 */
#include "CertificadoClienteTeste.h"

#include <QFile>

#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <stdexcept>

CertificadoClienteTeste::CertificadoClienteTeste(const QString &pfx, const QString &senha)
{
    QFile arquivo(pfx);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + pfx.toStdString());
    const QByteArray dados = arquivo.readAll();
    const auto *p = reinterpret_cast<const unsigned char *>(dados.constData());
    // d2i_PKCS12 advances `p`; on bad data it returns null, and the `p12 &&` test then skips
    // parsing.
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, dados.size());
    STACK_OF(X509) *outros = nullptr;
    const bool ok = p12 && PKCS12_parse(p12, senha.toUtf8().constData(), &Chave, &Certificado, &outros) == 1;
    PKCS12_free(p12);
    if (!ok)
        throw std::runtime_error("cannot open " + pfx.toStdString());
    // The X509 objects move from the stack to Cadeia, so sk_X509_free frees only the stack.
    for (int i = 0; outros && i < sk_X509_num(outros); ++i)
        Cadeia.push_back(sk_X509_value(outros, i));
    sk_X509_free(outros);
}

CertificadoClienteTeste::~CertificadoClienteTeste()
{
    for (X509 *c : Cadeia)
        X509_free(c);
    X509_free(Certificado);
    EVP_PKEY_free(Chave);
}
