/*
 * Extracts the displayed data of an X.509 certificate with OpenSSL. fDados drives it: subject and
 * issuer are printed as text, the company name, CNPJ and certifying authority are cut from those
 * texts, the CNPJ falls back to the ICP-Brasil fields of the subject alternative name, validity
 * dates become local time, and the DER encoding gives the Base64 form and the SHA-1 thumbprint.
 * The text rules work on any name string in that format.
 */
#include "reinf/transmission/TLeitorCertificado.h"

#include "common/RotinasDocumento.h"

#include <openssl/asn1.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QCryptographicHash>

#include <memory>

namespace TLeitorCertificado {

namespace {

QString fNomeComoTexto(const X509_NAME *nome)
{
    // "CN=..., OU=..., O=..., C=BR": common name first, as certificate windows show it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio)
        return QString();
    // Clearing ESC_MSB lets non-ASCII bytes pass as UTF-8 instead of escapes, which fromUtf8 then
    // decodes; entries are separated by ", ".
    const unsigned long flags = (XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB & ~XN_FLAG_SEP_MASK)
                                | XN_FLAG_SEP_CPLUS_SPC;
    X509_NAME_print_ex(bio.get(), nome, 0, flags);
    char *dados = nullptr;
    const long tamanho = BIO_get_mem_data(bio.get(), &dados);
    return QString::fromUtf8(dados, tamanho > 0 ? tamanho : 0);
}

// Text after "CN=", or an empty string when there is no common name.
QString fAposCN(const QString &nome, bool &achou)
{
    const qsizetype cn = nome.indexOf(QLatin1String("CN="));
    achou = cn >= 0;
    // The 3 skips "CN=" itself; the text runs to the end of the name, later parts included.
    return achou ? nome.mid(cn + 3) : QString();
}

QString fTextoAsn1(const ASN1_TYPE *valor)
{
    // Only string-like ASN.1 types are read; any other type gives an empty text, which the caller
    // treats as absent.
    switch (valor->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING:
    case V_ASN1_VISIBLESTRING: {
        const ASN1_STRING *s = valor->value.asn1_string;
        return QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    }
    default:
        return QString();
    }
}

// The ICP-Brasil fields of the subject alternative name: CNPJ (2.16.76.1.3.3), else the
// CPF inside the holder data (2.16.76.1.3.1, 11 characters from the 9th).
QString fCNPJDoSan(X509 *cert)
{
    auto *nomes = static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (!nomes)
        return QString();
    QString cnpj;
    QString dadosTitular;
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes); ++i) {
        const GENERAL_NAME *nome = sk_GENERAL_NAME_value(nomes, i);
        // Only otherName entries carry the ICP-Brasil fields; e-mail, DNS and other entries are
        // skipped.
        if (nome->type != GEN_OTHERNAME || !nome->d.otherName->value)
            continue;
        char oid[80] = {};
        // With no_name set to 1 the OID is printed in dotted numeric form, matching the literals
        // below; only the first occurrence of each is kept.
        OBJ_obj2txt(oid, sizeof oid, nome->d.otherName->type_id, 1);
        const QLatin1String id(oid);
        if (id == QLatin1String("2.16.76.1.3.3") && cnpj.isEmpty())
            cnpj = fTextoAsn1(nome->d.otherName->value).left(14);
        else if (id == QLatin1String("2.16.76.1.3.1") && dadosTitular.isEmpty())
            dadosTitular = fTextoAsn1(nome->d.otherName->value);
    }
    // Freed once after the loop; the values taken from it were already copied into QStrings.
    GENERAL_NAMES_free(nomes);
    // A CNPJ field holding only spaces falls through to the CPF.
    if (!cnpj.trimmed().isEmpty())
        return cnpj;
    return dadosTitular.mid(8, 11);
}

QDateTime fDataAsn1(const ASN1_TIME *tempo)
{
    struct tm t = {};
    if (!tempo || ASN1_TIME_to_tm(tempo, &t) != 1)
        return QDateTime();
    // ASN1_TIME_to_tm gives UTC broken-down time with years counted from 1900 and months from 0,
    // hence the offsets.
    const QDateTime utc(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                        Qt::UTC);
    return utc.toLocalTime();
}

QString fHex(const unsigned char *dados, size_t tamanho)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)).toHex().toUpper());
}

} // namespace

QString fNumeroSerie(X509 *cert)
{
    const ASN1_INTEGER *serie = X509_get0_serialNumber(cert);
    if (!serie)
        return QString();
    return fHex(ASN1_STRING_get0_data(serie), size_t(ASN1_STRING_length(serie)));
}

QString fRazaoSocial(const QString &subjectName)
{
    bool achou = false;
    const QString resto = fAposCN(subjectName, achou);
    if (!achou)
        return QString();
    // The name ends at the ":" before the CNPJ, provided it lies in the common name itself.
    const qsizetype virgula = resto.indexOf(QLatin1Char(','));
    const qsizetype doisPontos = resto.indexOf(QLatin1Char(':'));
    // Example: "CN=EMPRESA EXEMPLO:11222333000181, OU=..." gives "EMPRESA EXEMPLO"; with no colon
    // before the comma the whole common name is returned.
    if (doisPontos >= 0 && (virgula < 0 || doisPontos < virgula))
        return resto.left(doisPontos);
    return virgula >= 0 ? resto.left(virgula) : resto;
}

QString fCNPJDoSujeito(const QString &subjectName)
{
    bool achou = false;
    const QString resto = fAposCN(subjectName, achou);
    const qsizetype doisPontos = resto.indexOf(QLatin1Char(':'));
    if (!achou || doisPontos < 0)
        return QString();
    // The number runs on from the colon: digits, and capital letters in an alphanumeric CNPJ.
    QString digitos;
    // At most 14 characters are read; an 11-character CPF ends at the next character for which
    // fCaracteresInscricao returns empty, such as the comma.
    for (const QChar c : resto.mid(doisPontos + 1, 14)) {
        if (fCaracteresInscricao(c).isEmpty())
            break;
        digitos += c;
    }
    // A run that passes neither check gives an empty text, so fDados then tries the alternative
    // name.
    return fCNPJValido(digitos) || fCPFValido(digitos) ? digitos : QString();
}

QString fCertificadora(const QString &issuerName)
{
    bool achou = false;
    const QString resto = fAposCN(issuerName, achou);
    if (!achou)
        return QString();
    const qsizetype virgula = resto.indexOf(QLatin1Char(','));
    const qsizetype rfb = resto.indexOf(QLatin1String("RFB"));
    // Example: "CN=AC EXEMPLO RFB v5, O=..." gives "AC EXEMPLO"; an "RFB" after the first comma is
    // ignored.
    if (rfb >= 0 && (virgula < 0 || rfb < virgula))
        return resto.left(rfb).trimmed();
    return (virgula >= 0 ? resto.left(virgula) : resto).trimmed();
}

TDadosCertificado fDados(X509 *cert, TSSLTipoCertificado tipo)
{
    TDadosCertificado d;
    // A null certificate gives every text and date empty and Tipo tpcDesconhecido.
    if (!cert)
        return d;
    d.Tipo = tipo;
    d.NumeroSerie = fNumeroSerie(cert);
    d.SubjectName = fNomeComoTexto(X509_get_subject_name(cert));
    d.IssuerName = fNomeComoTexto(X509_get_issuer_name(cert));
    d.RazaoSocial = fRazaoSocial(d.SubjectName);
    d.CNPJ = fCNPJDoSujeito(d.SubjectName);
    if (d.CNPJ.isEmpty())
        d.CNPJ = fCNPJDoSan(cert);
    d.Certificadora = fCertificadora(d.IssuerName);
    d.DataInicio = fDataAsn1(X509_get0_notBefore(cert));
    d.DataVenc = fDataAsn1(X509_get0_notAfter(cert));

    // The first call only measures; the second writes into der and advances p, which is why a
    // separate pointer is passed.
    const int tamanho = i2d_X509(cert, nullptr);
    // When encoding fails, DER64base and ThumbPrint stay empty while the other fields are kept.
    if (tamanho > 0) {
        QByteArray der(tamanho, Qt::Uninitialized);
        unsigned char *p = reinterpret_cast<unsigned char *>(der.data());
        i2d_X509(cert, &p);
        d.DER64base = QString::fromLatin1(der.toBase64());
        d.ThumbPrint = QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper());
    }
    return d;
}

} // namespace TLeitorCertificado
