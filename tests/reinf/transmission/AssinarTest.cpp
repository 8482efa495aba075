// Enveloped signatures of event documents, checked by an independent verifier (the
// xmlsec1 program) and by the shape callers rely on.
#include "ApoioTransmissao.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace ApoioTransmissao;

namespace {

// Returns the text between the first opening tag and the last matching closing tag, because the
// capture is greedy; with no match, the captured text is empty. This works on signed documents
// because they have no line breaks, which the default `.` would not cross.
QString fConteudo(const QString &xml, const QString &tag)
{
    const QRegularExpression re(QStringLiteral("<%1>(.*)</%1>").arg(tag));
    return re.match(xml).captured(1);
}

// One digest case: the test name, the digest set on the facade, and the SignatureMethod and
// DigestMethod URIs the signed document must then carry.
struct CasoDigest
{
    const char *nome;
    TSSLDgst dgst;
    const char *metodoAssinatura;
    const char *metodoDigest;
};
// gtest prints the parameter as its name instead of a byte dump of the struct.
void PrintTo(const CasoDigest &c, std::ostream *os) { *os << c.nome; }

class AssinaturaPorDigest : public testing::TestWithParam<CasoDigest>
{
};

// Signs the sample event with the case's digest, checks that xmlsec1 accepts the result with
// `evtExclusao` as the reference target, and checks that both algorithm URIs appear exactly as
// written.
TEST_P(AssinaturaPorDigest, VerificaComXmlsec1ETemOsAlgoritmos)
{
    auto ssl = fFachadaA1();
    ssl->setSSLDgst(GetParam().dgst);
    // The root is "Reinf" and the signed element is "evtExclusao", whose `id` attribute supplies
    // the reference URI; the three empty arguments are left at their defaults in every test here.
    const QString assinado = ssl->Assinar(fEventoExclusao(), QStringLiteral("Reinf"), QStringLiteral("evtExclusao"),
                                          {}, {}, {}, QStringLiteral("id"));
    const auto v = fVerificarComXmlsec1(assinado, QStringLiteral("evtExclusao"));
    EXPECT_TRUE(v.ok) << v.saida.toStdString() << "\n" << assinado.toStdString();
    EXPECT_TRUE(assinado.contains(QStringLiteral("<SignatureMethod Algorithm=\"%1\"/>")
                                      .arg(QLatin1String(GetParam().metodoAssinatura))));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<DigestMethod Algorithm=\"%1\"/>")
                                      .arg(QLatin1String(GetParam().metodoDigest))));
}

// The generator turns each `nome` into the test's name, so a failure reads as, for example,
// `Digests/AssinaturaPorDigest.VerificaComXmlsec1ETemOsAlgoritmos/sha512`.
INSTANTIATE_TEST_SUITE_P(
    Digests, AssinaturaPorDigest,
    testing::Values(CasoDigest{"sha256", TSSLDgst::dgstSHA256, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
                               "http://www.w3.org/2001/04/xmlenc#sha256"},
                    CasoDigest{"sha512", TSSLDgst::dgstSHA512, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512",
                               "http://www.w3.org/2001/04/xmlenc#sha512"},
                    CasoDigest{"sha1", TSSLDgst::dgstSHA1, "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
                               "http://www.w3.org/2000/09/xmldsig#sha1"},
                    CasoDigest{"md5_cai_em_sha1", TSSLDgst::dgstMD5, "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
                               "http://www.w3.org/2000/09/xmldsig#sha1"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Assinar, FormaDoDocumentoAssinado)
{
    auto ssl = fFachadaA1();
    const QString original = fEventoExclusao();
    const QString assinado = ssl->Assinar(original, QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {},
                                          QStringLiteral("id"));

    // The Signature is the last child of Reinf, after the event, and the rest is unchanged.
    const QString abre = QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">");
    // `pos` must be past the start, since the XML declaration and the Reinf element come before
    // the signature.
    const qsizetype pos = assinado.indexOf(abre);
    ASSERT_GT(pos, 0);
    // Everything before the Signature equals the original up to its `</Reinf>`, so the signature
    // is inserted just before the root's closing tag and nothing earlier is touched.
    EXPECT_EQ(assinado.left(pos), original.left(original.indexOf(QStringLiteral("</Reinf>"))));
    EXPECT_TRUE(assinado.endsWith(QStringLiteral("</Signature></Reinf>")));
    // Exactly one signature is inserted, and it has no Id attribute of its own.
    EXPECT_EQ(assinado.count(QStringLiteral("<Signature ")), 1);
    EXPECT_FALSE(assinado.contains(QStringLiteral("<Signature Id")));
    EXPECT_TRUE(assinado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf")));

    // The Reference URI is "#" followed by the `id` value of evtExclusao in the sample event.
    EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#ID1112223330000002024051512000000001\">")));
    EXPECT_TRUE(assinado.contains(
        QStringLiteral("<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>")));
    EXPECT_TRUE(assinado.contains(
        QStringLiteral("<Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                       "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>")));

    const QString valor = fConteudo(assinado, QStringLiteral("SignatureValue"));
    const QString keyInfo = fConteudo(assinado, QStringLiteral("KeyInfo"));
    // The Base64 value decodes to 256 bytes, the size of an RSA signature made with a 2048-bit
    // key.
    EXPECT_EQ(QByteArray::fromBase64(valor.toLatin1()).size(), 256);
    // KeyInfo carries only the signer's certificate, as the same Base64 the facade reports in
    // DER64base.
    EXPECT_EQ(keyInfo, QStringLiteral("<X509Data><X509Certificate>") + ssl->DadosCertificado().DER64base
                           + QStringLiteral("</X509Certificate></X509Data>"));
    // Neither the signature value nor KeyInfo may be wrapped or padded: no CR, LF or space inside
    // them.
    for (const QString &parte : {valor, keyInfo})
        for (const QChar proibido : {QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char(' ')})
            EXPECT_FALSE(parte.contains(proibido)) << parte.toStdString();
    EXPECT_FALSE(assinado.contains(QLatin1Char('\n')));
}

TEST(Assinar, DocumentoAlteradoDepoisDeAssinadoNaoVerifica)
{
    auto ssl = fFachadaA1();
    const QString assinado = ssl->Assinar(fEventoExclusao(), QStringLiteral("Reinf"), QStringLiteral("evtExclusao"),
                                          {}, {}, {}, QStringLiteral("id"));
    ASSERT_TRUE(fVerificarComXmlsec1(assinado, QStringLiteral("evtExclusao")).ok);

    QString noEvento = assinado;
    // Changing the event's period changes the digest of the referenced element, so the stored
    // DigestValue no longer matches.
    noEvento.replace(QStringLiteral("<perApur>2024-05</perApur>"), QStringLiteral("<perApur>2024-06</perApur>"));
    ASSERT_NE(noEvento, assinado);
    EXPECT_FALSE(fVerificarComXmlsec1(noEvento, QStringLiteral("evtExclusao")).ok);

    // The signed information itself: another reference target.
    QString naReferencia = assinado;
    // The edit is inside SignedInfo, which the SignatureValue covers, so verification fails even
    // though the event itself is intact.
    naReferencia.replace(QStringLiteral("xmlenc#sha256"), QStringLiteral("xmlenc#sha512"));
    EXPECT_FALSE(fVerificarComXmlsec1(naReferencia, QStringLiteral("evtExclusao")).ok);
}

TEST(Assinar, SemIdentificadorReferenciaODocumentoInteiro)
{
    auto ssl = fFachadaA1();
    QString semId = fEventoExclusao();
    // Removing the event's `id` attribute leaves nothing to point at, so the signer falls back to
    // an empty URI that covers the whole document.
    semId.replace(QStringLiteral(" id=\"ID1112223330000002024051512000000001\""), QString());
    const QString assinado = ssl->Assinar(semId, QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {},
                                          QStringLiteral("id"));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"\">")));
    // An empty element name is passed because this reference names no element.
    const auto v = fVerificarComXmlsec1(assinado, QString());
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
}

TEST(Assinar, PrefixosDeclaradosNaRaizEntramNaForma)
{
    // A namespace declared on the document element is in scope of both the event and the
    // SignedInfo: canonicalisation must render it in both, as a verifier does.
    auto ssl = fFachadaA1();
    QString doc = fEventoExclusao();
    // Adds an `xsi` prefix on the root that no element uses; it still counts in the canonical form
    // of every descendant.
    doc.replace(QStringLiteral("<Reinf xmlns="),
                QStringLiteral("<Reinf xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns="));
    const QString assinado = ssl->Assinar(doc, QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {},
                                          QStringLiteral("id"));
    const auto v = fVerificarComXmlsec1(assinado, QStringLiteral("evtExclusao"));
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
}

// One malformed-input case: the text `de` in the sample event is replaced by `para`, and signing
// must throw with exactly `mensagem`.
struct CasoErro
{
    const char *nome;
    const char *de;
    const char *para;
    const char *mensagem;
};
void PrintTo(const CasoErro &c, std::ostream *os) { *os << c.nome; }

class AssinarComErro : public testing::TestWithParam<CasoErro>
{
};

// Any successful return is a failure; only ECvxDFeException is caught, so another exception type
// also fails the test.
TEST_P(AssinarComErro, Mensagem)
{
    auto ssl = fFachadaA1();
    QString doc = fEventoExclusao();
    doc.replace(QString::fromUtf8(GetParam().de), QString::fromUtf8(GetParam().para));
    try {
        ssl->Assinar(doc, QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {}, QStringLiteral("id"));
        FAIL() << "assinou";
    } catch (const ECvxDFeException &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8(GetParam().mensagem));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AssinarComErro,
    testing::Values(
        CasoErro{"sem_aspas_final", "id=\"ID1112223330000002024051512000000001\"",
                 "id=\"ID1112223330000002024051512000000001", "Não encontrei inicio do URI: aspas final"},
        CasoErro{"sem_aspas_inicial", "id=\"ID1112223330000002024051512000000001\"",
                 "id=ID1112223330000002024051512000000001", "Não encontrei inicio do URI: aspas inicial"},
        CasoErro{"sem_fechamento", "</Reinf>", "", "Não encontrei final do elemento: </Reinf>"},
        CasoErro{"xml_quebrado", "</ideContri>", "</ideContr>", "Erro: Falha ao interpretar o XML \"xmlParseDoc\""}),
    [](const auto &info) { return std::string(info.param.nome); });

// A facade with no PFX file, PFX data or serial number fails at signing with the loading error,
// which shows that Assinar loads the certificate itself.
TEST(Assinar, SemCertificadoConfiguradoFalhaComAMensagemDaCarga)
{
    TDFeSSL ssl;
    ssl.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    try {
        ssl.Assinar(fEventoExclusao(), QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {},
                    QStringLiteral("id"));
        FAIL() << "assinou";
    } catch (const ECvxDFeException &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""));
    }
}

} // namespace
