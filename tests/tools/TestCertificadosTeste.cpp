// The test certificates are what every signing and HTTPS test stands on: check that
// they are what they claim to be, with OpenSSL and the token itself.
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <string>

namespace {

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;
using PKeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Reads the whole file; a file that will not open records a non-fatal failure naming the path and
// returns empty bytes, so the parsers that follow give null.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// Parses the first PEM certificate in the file through a memory BIO freed on return; null when the
// file is empty or holds no PEM certificate.
X509Ptr lerPem(const QString &caminho)
{
    const QByteArray pem = lerArquivo(caminho);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    return X509Ptr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), X509_free);
}

// Opens the PKCS#12 file; a null certificate means the password did not open it.
std::pair<X509Ptr, PKeyPtr> abrirPfx(const QString &caminho, const QByteArray &senha)
{
    const QByteArray dados = lerArquivo(caminho);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(dados.constData());
    // d2i_PKCS12 advances p; bytes that are not a DER PKCS#12 leave p12 null, and both returned
    // pointers stay null.
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &p, long(dados.size())), PKCS12_free);
    X509 *cert = nullptr;
    EVP_PKEY *chave = nullptr;
    if (p12)
        PKCS12_parse(p12.get(), senha.constData(), &chave, &cert, nullptr);
    return {X509Ptr(cert, X509_free), PKeyPtr(chave, EVP_PKEY_free)};
}

QString serieHex(X509 *cert)
{
    // The serial goes through a BIGNUM so BN_bn2hex can print it as upper-case hex, the form the
    // fixture's serial strings are compared against.
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(ASN1_INTEGER_to_BN(X509_get_serialNumber(cert), nullptr), BN_free);
    char *hex = BN_bn2hex(bn.get());
    const QString texto = QString::fromLatin1(hex);
    // The string was allocated by OpenSSL, so it is freed with OPENSSL_free only after QString has
    // copied it.
    OPENSSL_free(hex);
    return texto;
}

QString nomeComum(X509 *cert)
{
    // The zeroed buffer makes a subject without a common name give an empty string; longer names
    // are cut to fit 256 bytes.
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn);
    return QString::fromUtf8(cn);
}

// The CNPJ of the ICP-Brasil otherName 2.16.76.1.3.3 in the subject alternative name.
QString cnpjDoSan(X509 *cert)
{
    // The decoded extension is a copy owned here and freed at 86; without a subject alternative
    // name it is null and the loop does not run.
    auto *nomes = static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    QString cnpj;
    for (int i = 0; nomes && i < sk_GENERAL_NAME_num(nomes); ++i) {
        const GENERAL_NAME *nome = sk_GENERAL_NAME_value(nomes, i);
        if (nome->type != GEN_OTHERNAME)
            continue;
        char oid[64] = {};
        // The last argument 1 asks for the dotted numeric form, so the comparison below matches
        // the OID digits and never a short name.
        OBJ_obj2txt(oid, sizeof oid, nome->d.otherName->type_id, 1);
        const ASN1_TYPE *valor = nome->d.otherName->value;
        // Only octet-string values are taken; when several matching otherNames exist, the last one
        // wins.
        if (std::string(oid) == "2.16.76.1.3.3" && valor->type == V_ASN1_OCTET_STRING)
            cnpj = QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(valor->value.octet_string)),
                                       ASN1_STRING_length(valor->value.octet_string));
    }
    GENERAL_NAMES_free(nomes);
    return cnpj;
}

// Only the length is checked before the two check digits are recomputed and compared with
// positions 12 and 13.
bool cnpjValido(const QString &cnpj)
{
    if (cnpj.size() != 14)
        return false;
    // digito(n) weighs the first n characters with the last n weights: n = 12 uses 5,4,3,2,9,…,2
    // and n = 13 starts one earlier at 6.
    auto digito = [&](int n) {
        static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += cnpj[i].digitValue() * pesos[13 - n + i];
        // A remainder of 0 or 1 gives 0, any other gives 11 minus it: a sum of 102 leaves 3 and
        // gives 8; a sum of 120 leaves 10 and gives 1.
        return soma % 11 < 2 ? 0 : 11 - soma % 11;
    };
    return digito(12) == cnpj[12].digitValue() && digito(13) == cnpj[13].digitValue();
}

// The store holds only the CA and no intermediate chain is passed, so the certificate verifies
// only when the CA signed it directly; the validity period is checked against the current time,
// which the expiry test relies on.
bool verificaPelaCa(X509 *cert, X509 *ca)
{
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> loja(X509_STORE_new(), X509_STORE_free);
    X509_STORE_add_cert(loja.get(), ca);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    X509_STORE_CTX_init(ctx.get(), loja.get(), cert, nullptr);
    return X509_verify_cert(ctx.get()) == 1;
}

// nome becomes the test-name suffix and the printed parameter; vencido picks the expired or the
// valid fixture certificate.
struct CasoA1
{
    const char *nome;
    bool vencido;
};
// Lets gtest print the case by name in failure messages instead of dumping the struct's bytes.
void PrintTo(const CasoA1 &caso, std::ostream *os) { *os << caso.nome; }

class CertificadoA1 : public testing::TestWithParam<CasoA1>
{
protected:
    const TCertificadoTesteA1 &a1() const
    {
        return GetParam().vencido ? fCertificadosTeste().a1Vencido : fCertificadosTeste().a1Valido;
    }
};

TEST_P(CertificadoA1, AbreComASenhaETemSujeitoIcpBrasil)
{
    const auto &c = a1();
    auto [cert, chave] = abrirPfx(c.pfx, c.senha.toUtf8());
    ASSERT_TRUE(cert) << "PKCS#12 não abriu com a senha";
    ASSERT_TRUE(chave);
    // The key must be 2048-bit and must match the certificate's public key.
    EXPECT_EQ(EVP_PKEY_get_bits(chave.get()), 2048);
    EXPECT_EQ(X509_check_private_key(cert.get(), chave.get()), 1);
    // A different password must fail to open the file, proving the password is what protects it.
    EXPECT_FALSE(abrirPfx(c.pfx, "senha errada").first) << "PKCS#12 abriu com outra senha";

    // The common name is expected as the holder's name, a colon, then the CNPJ.
    EXPECT_EQ(nomeComum(cert.get()), c.nome + QLatin1Char(':') + c.cnpj);
    EXPECT_TRUE(cnpjValido(c.cnpj)) << c.cnpj.toStdString();
    EXPECT_EQ(cnpjDoSan(cert.get()), c.cnpj);
    EXPECT_EQ(serieHex(cert.get()), c.serie);
}

TEST_P(CertificadoA1, ValidadeConformeOCaso)
{
    const auto &c = a1();
    auto cert = lerPem(c.crt);
    auto ca = lerPem(fCertificadosTeste().caCrt);
    ASSERT_TRUE(cert && ca);
    // Negative when notAfter is already past, positive when still ahead, and 0 on error, which
    // fails both branches below.
    const int vsAgora = X509_cmp_current_time(X509_get0_notAfter(cert.get()));
    if (GetParam().vencido) {
        EXPECT_LT(vsAgora, 0) << "deveria estar vencido";
        EXPECT_FALSE(verificaPelaCa(cert.get(), ca.get()));
    } else {
        EXPECT_GT(vsAgora, 0);
        EXPECT_TRUE(verificaPelaCa(cert.get(), ca.get()));
    }
}

// The lambda names the instances "valido" and "vencido"; these names must stay valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Teste, CertificadoA1,
                         testing::Values(CasoA1{"valido", false}, CasoA1{"vencido", true}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(CertificadoServico, VaiParaLocalhostEEmitidoPelaCa)
{
    const auto &c = fCertificadosTeste();
    auto cert = lerPem(c.servicoCrt);
    auto ca = lerPem(c.caCrt);
    ASSERT_TRUE(cert && ca);
    EXPECT_TRUE(verificaPelaCa(cert.get(), ca.get()));
    EXPECT_EQ(X509_check_host(cert.get(), "localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_ip_asc(cert.get(), "127.0.0.1", 0), 1);
    // Checks that the certificate does not match an unrelated host name.
    EXPECT_NE(X509_check_host(cert.get(), "example.com", 0, 0, nullptr), 1);
}

// Runs pkcs11-tool logged into the fixture's token, with SOFTHSM2_CONF pointing at the fixture's
// configuration so the tool finds that token; extra arguments follow the login ones.
QString pkcs11Tool(const QStringList &args, const QByteArray &entrada = {})
{
    const auto &c = fCertificadosTeste();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOFTHSM2_CONF"), c.softhsm2Conf);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("pkcs11-tool"),
            QStringList{QStringLiteral("--module"), c.moduloPkcs11, QStringLiteral("--token-label"), c.tokenRotulo,
                        QStringLiteral("--login"), QStringLiteral("--pin"), c.pinA3} + args);
    p.write(entrada);
    // Closing stdin after the data lets a command that reads its input, such as --sign, see end of
    // input and finish.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    // Failures are recorded without stopping the test, and the standard output is returned anyway.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(CertificadoA3, ChaveNoTokenAssinaENuncaSai)
{
    const auto &c = fCertificadosTeste();
    auto cert = lerPem(c.a3Crt);
    ASSERT_TRUE(cert);
    EXPECT_EQ(serieHex(cert.get()), c.serieA3);
    EXPECT_EQ(nomeComum(cert.get()), c.a3Nome + QLatin1Char(':') + c.a3Cnpj);
    EXPECT_EQ(cnpjDoSan(cert.get()), c.a3Cnpj);

    const QString objetos = pkcs11Tool({QStringLiteral("--list-objects")});
    // The listing must show the private key flagged as never extractable and the certificate
    // object with the A3 serial.
    EXPECT_TRUE(objetos.contains(QStringLiteral("never extractable"))) << objetos.toStdString();
    EXPECT_TRUE(objetos.contains(QStringLiteral("Certificate Object"))) << objetos.toStdString();
    // Compared case-insensitively because the fixture serial and the tool's output need not share
    // letter case.
    EXPECT_TRUE(objetos.contains(c.serieA3, Qt::CaseInsensitive)) << objetos.toStdString();

    // A signature made on the token verifies with the public key of the certificate.
    const QByteArray dados("evento a assinar");
    const QString arqAssinatura = c.pasta + QStringLiteral("/teste-assinatura-a3.bin");
    // Removes any earlier output so a stale file cannot pass the checks below.
    QFile::remove(arqAssinatura);
    pkcs11Tool({QStringLiteral("--sign"), QStringLiteral("--mechanism"), QStringLiteral("SHA256-RSA-PKCS"),
                QStringLiteral("--id"), c.a3Id, QStringLiteral("--output-file"), arqAssinatura},
               dados);
    const QByteArray assinatura = lerArquivo(arqAssinatura);
    // 256 bytes is the signature size of a 2048-bit RSA key.
    ASSERT_EQ(assinatura.size(), 256);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // SHA256-RSA-PKCS hashes the data on the token, so verification hashes the same bytes with
    // SHA-256 against the certificate's public key.
    ASSERT_EQ(EVP_DigestVerifyInit(md.get(), nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(cert.get())), 1);
    EXPECT_EQ(EVP_DigestVerify(md.get(), reinterpret_cast<const unsigned char *>(assinatura.constData()),
                               size_t(assinatura.size()), reinterpret_cast<const unsigned char *>(dados.constData()),
                               size_t(dados.size())),
              1);
}

} // namespace
