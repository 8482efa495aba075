// A3 certificates: the store is the tokens of the PKCS#11 module (SoftHSM in tests);
// the certificate is found by serial number and its key signs on the token.
#include "ApoioTransmissao.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

using namespace ApoioTransmissao;

namespace {

QString fAssinarEvento(TDFeSSL &ssl)
{
    return ssl.Assinar(fEventoExclusao(), QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {},
                       QStringLiteral("id"));
}

QString fMensagem(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const ECvxDFeException &e) {
        return e.Mensagem();
    }
    return QString();
}

TEST(TokenA3, SerieComBrancosEMinusculasAchaOCertificadoEAssina)
{
    const auto &c = fCertificadosTeste();
    QString serie;
    for (qsizetype i = 0; i < c.serieA3.size(); i += 2)
        serie += c.serieA3.mid(i, 2).toLower() + QLatin1Char(' ');
    auto ssl = fFachadaA3(c.pinA3.toUtf8());
    ssl->setNumeroSerie(QStringLiteral("  ") + serie);
    ssl->CarregarCertificado();
    EXPECT_EQ(ssl->CertNumeroSerie(), c.serieA3);
    EXPECT_EQ(ssl->CertTipo(), TSSLTipoCertificado::tpcA3);
    EXPECT_EQ(ssl->CertCNPJ(), c.a3Cnpj);
    EXPECT_EQ(ssl->CertRazaoSocial(), c.a3Nome);

    const QString assinado = fAssinarEvento(*ssl);
    const auto v = fVerificarComXmlsec1(assinado, QStringLiteral("evtExclusao"));
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
    ssl->DescarregarCertificado();
}

TEST(TokenA3, PinEntregueUmaVezPorProcessoENumeroDeSerie)
{
    const auto &c = fCertificadosTeste();
    auto primeira = fFachadaA3(c.pinA3.toUtf8());
    primeira->CarregarCertificado();
    const QString assinada1 = fAssinarEvento(*primeira);

    // A second facade with a wrong PIN: the serial number is in the process's list, so
    // its PIN never reaches the token, and the key signs with the login already made.
    auto segunda = fFachadaA3("0000");
    segunda->CarregarCertificado();
    const QString assinada2 = fAssinarEvento(*segunda);
    EXPECT_TRUE(fVerificarComXmlsec1(assinada1, QStringLiteral("evtExclusao")).ok);
    EXPECT_TRUE(fVerificarComXmlsec1(assinada2, QStringLiteral("evtExclusao")).ok);

    // Unloading clears the token's login and the list entry: the next wrong PIN reaches
    // the token and is refused; the PIN kept in the facade is emptied.
    segunda->DescarregarCertificado();
    auto terceira = fFachadaA3("0000");
    EXPECT_EQ(fMensagem([&] { terceira->CarregarCertificado(); }),
              QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado."));
    EXPECT_FALSE(terceira->CertificadoLido());
    EXPECT_TRUE(terceira->Senha().isEmpty());

    // The first facade's key lost its login with it: signing fails with the key's message.
    // That is a key-provider failure: the facade drops its PIN and its certificate.
    EXPECT_TRUE(fMensagem([&] { fAssinarEvento(*primeira); })
                    .startsWith(QStringLiteral("Falha em obter Provedor de Criptografia do Certificado. Erro: ")));
    EXPECT_FALSE(primeira->CertificadoLido());
    EXPECT_TRUE(primeira->Senha().isEmpty());

    // The right PIN logs in again.
    auto quarta = fFachadaA3(c.pinA3.toUtf8());
    quarta->CarregarCertificado();
    EXPECT_TRUE(fVerificarComXmlsec1(fAssinarEvento(*quarta), QStringLiteral("evtExclusao")).ok);
    quarta->DescarregarCertificado();
}

TEST(TokenA3, SemPinCarregaComoA3MasAChaveNaoAbre)
{
    const auto &c = fCertificadosTeste();
    auto ssl = fFachadaA3(QByteArray());
    ssl->CarregarCertificado();
    EXPECT_EQ(ssl->CertTipo(), TSSLTipoCertificado::tpcA3);
    EXPECT_EQ(fMensagem([&] { fAssinarEvento(*ssl); }), QStringLiteral("O recipiente da chave não pôde ser aberto"));
    EXPECT_FALSE(ssl->CertificadoLido());
    (void)c;
}

TEST(TokenA3, ListaDoStoreTrazOCertificadoDoToken)
{
    const auto &c = fCertificadosTeste();
    TDFeSSL ssl;
    ssl.setSSLLib(TSSLLib::libWinCrypt);
    ssl.setModuloPKCS11(c.moduloPkcs11);
    ssl.LerCertificadosStore();
    ASSERT_EQ(ssl.ListaCertificados().size(), 1);
    const TDadosCertificado &d = ssl.ListaCertificados().first();
    EXPECT_EQ(d.NumeroSerie, c.serieA3);
    EXPECT_EQ(d.CNPJ, c.a3Cnpj);
    EXPECT_EQ(d.RazaoSocial, c.a3Nome);
    EXPECT_EQ(d.Certificadora, QStringLiteral("Corvex AC Teste"));
    EXPECT_EQ(d.Tipo, TSSLTipoCertificado::tpcA3);
    EXPECT_GT(d.DataVenc, QDateTime::currentDateTime());
    EXPECT_FALSE(d.DER64base.isEmpty());
}

} // namespace

namespace {

TEST(TokenA3, ModuloPadraoP11KitMostraOTokenESemAsAncorasDeConfianca)
{
    // The default store is the p11-kit proxy, which gathers every registered module:
    // SoftHSM (whose token is the test token) and the system's trust anchors.
    const auto &c = fCertificadosTeste();
    qunsetenv("CORVEX_PKCS11_MODULE");
    TDFeSSL ssl;
    ssl.setSSLLib(TSSLLib::libWinCrypt);
    ASSERT_EQ(ssl.ModuloPKCS11(), QStringLiteral("p11-kit-proxy.so"));
    ssl.LerCertificadosStore();
    QStringList series;
    for (const auto &d : ssl.ListaCertificados()) {
        series << d.NumeroSerie;
        EXPECT_EQ(d.Tipo, TSSLTipoCertificado::tpcA3) << d.SubjectName.toStdString();
    }
    EXPECT_TRUE(series.contains(c.serieA3)) << series.join(QLatin1Char(' ')).toStdString();
}

} // namespace
