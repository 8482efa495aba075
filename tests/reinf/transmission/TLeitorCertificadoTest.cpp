// The data read from a certificate's subject, issuer and ICP-Brasil fields.
#include "reinf/transmission/TLeitorCertificado.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// One subject string with the company name and the CNPJ expected from it; an empty CNPJ means none
// is taken from the subject.
struct CasoNome
{
    const char *sujeito;
    const char *razaoSocial;
    const char *cnpj;
};

// The name is the common name up to ":"; the text after it counts as a CNPJ only if its check
// digits hold.
TEST(LeitorCertificado, RazaoSocialECnpjDoSujeito)
{
    const CasoNome casos[] = {
        {"CN=EMPRESA TESTE A1 LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR",
         "EMPRESA TESTE A1 LTDA", "11222333000181"},
        // A CPF after the ":" (11 digits; the rest of the 14 characters is not a digit).
        {"CN=JOSE DA SILVA:52998224725, OU=Pessoa Fisica A3, O=ICP-Brasil, C=BR", "JOSE DA SILVA", "52998224725"},
        // An alphanumeric CNPJ (companies registered since July 2026).
        {"CN=EMPRESA NOVA LTDA:12ABC34501DE35, OU=Certificado PJ A1, O=ICP-Brasil, C=BR", "EMPRESA NOVA LTDA",
         "12ABC34501DE35"},
        {"CN=EMPRESA NOVA LTDA:12ABC34501DE36, O=ICP-Brasil, C=BR", "EMPRESA NOVA LTDA", ""},
        // Check digits that do not hold: no CNPJ from the subject.
        {"CN=EMPRESA ERRADA:11222333000100, O=ICP-Brasil, C=BR", "EMPRESA ERRADA", ""},
        {"CN=SEM NUMERO, OU=Teste, C=BR", "SEM NUMERO", ""},
        {"CN=SO O NOME", "SO O NOME", ""},
        // A ":" beyond the common name does not cut the name.
        {"CN=EMPRESA SA, OU=videoconferencia:1, C=BR", "EMPRESA SA", ""},
        {"OU=Sem nome comum, C=BR", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sujeito);
        EXPECT_EQ(TLeitorCertificado::fRazaoSocial(QString::fromUtf8(c.sujeito)), QString::fromUtf8(c.razaoSocial));
        EXPECT_EQ(TLeitorCertificado::fCNPJDoSujeito(QString::fromUtf8(c.sujeito)), QString::fromUtf8(c.cnpj));
    }
}

// fCertificadora takes the issuer's common name.
TEST(LeitorCertificado, CertificadoraDoEmissor)
{
    const std::pair<const char *, const char *> casos[] = {
        {"CN=AC Certisign RFB G5, OU=Secretaria da Receita Federal do Brasil - RFB, O=ICP-Brasil, C=BR",
         "AC Certisign"},
        {"CN=AC SOLUTI Multipla v5, OU=AC SOLUTI v5, O=ICP-Brasil, C=BR", "AC SOLUTI Multipla v5"},
        {"CN=Corvex AC Teste", "Corvex AC Teste"},
        {"CN=AC VALID v5, OU=Secretaria da Receita Federal do Brasil - RFB, C=BR", "AC VALID v5"},
        {"O=Sem CN, C=BR", ""},
    };
    for (const auto &[emissor, certificadora] : casos)
        EXPECT_EQ(TLeitorCertificado::fCertificadora(QString::fromUtf8(emissor)), QString::fromUtf8(certificadora))
            << emissor;
}

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;

// A self-signed certificate with the given common name and subject alternative name.
X509Ptr fCertificado(const char *cn, const char *san)
{
    // The RSA key is generated once and shared by every certificate built here, because generating
    // it is slow.
    static EVP_PKEY *chave = EVP_RSA_gen(2048);
    X509Ptr cert(X509_new(), X509_free);
    // The version field counts from zero, so 2 makes an X.509 v3 certificate, which extensions
    // need.
    X509_set_version(cert.get(), 2);
    // fDados must report this serial as the hex text "0A0B".
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 0x0A0B);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_NAME *nome = X509_get_subject_name(cert.get());
    // C is added before CN, yet the tests below expect "CN=..., C=BR", so the reader lists the
    // entries last to first.
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
    // The issuer equals the subject, which makes the certificate self-signed.
    X509_set_issuer_name(cert.get(), nome);
    X509_set_pubkey(cert.get(), chave);
    if (san) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate acts as both issuer and subject in the extension context.
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, san);
        EXPECT_NE(ext, nullptr) << san;
        // X509_add_ext keeps its own copy, so the local extension is freed right after.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last, after every field and extension is set, so the signature covers them
    // all.
    X509_sign(cert.get(), chave, EVP_sha256());
    return cert;
}

// When the subject gives no valid CNPJ, fDados falls back to the otherName fields of the
// alternative name.
TEST(LeitorCertificado, CnpjDoNomeAlternativoQuandoOSujeitoNaoTraz)
{
    struct Caso
    {
        const char *nome;
        const char *cn;
        const char *san;
        const char *cnpj;
    };
    const Caso casos[] = {
        {"cnpj_do_sujeito_vence", "EMPRESA:11222333000181", "otherName:2.16.76.1.3.3;OCTETSTRING:45763012000106",
         "11222333000181"},
        {"sujeito_invalido_usa_o_campo_cnpj", "EMPRESA:11222333000100",
         "otherName:2.16.76.1.3.3;OCTETSTRING:45763012000106", "45763012000106"},
        {"campo_cnpj_utf8", "EMPRESA SEM NUMERO", "otherName:2.16.76.1.3.3;UTF8:45763012000106XYZ",
         "45763012000106"},
        {"cpf_dos_dados_do_titular", "PESSOA SEM NUMERO",
         "otherName:2.16.76.1.3.1;OCTETSTRING:01011980529982247250000000000000000000000000", "52998224725"},
        {"sem_campos", "EMPRESA SEM NUMERO", "DNS:exemplo.com.br", ""},
        {"sem_extensao", "EMPRESA SEM NUMERO", nullptr, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto cert = fCertificado(c.cn, c.san);
        // The certificate type does not affect the fields checked here.
        const TDadosCertificado d = TLeitorCertificado::fDados(cert.get(), TSSLTipoCertificado::tpcA1);
        EXPECT_EQ(d.CNPJ, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(d.NumeroSerie, QStringLiteral("0A0B"));
        EXPECT_EQ(d.SubjectName, QStringLiteral("CN=") + QString::fromUtf8(c.cn) + QStringLiteral(", C=BR"));
    }
}

} // namespace
