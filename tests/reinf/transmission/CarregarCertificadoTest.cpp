// Loading the signer's certificate from PKCS#12 data: each source, each message, and
// the data read from it.
#include "ApoioTransmissao.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace ApoioTransmissao;

namespace {

// Opening failure is recorded as a test failure but does not stop the test; the function then
// returns empty bytes.
QByteArray fLer(const QString &arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return f.readAll();
}

TEST(CarregarCertificado, A1DoArquivoEDosBytesNasDuasBibliotecas)
{
    const auto &a1 = fCertificadosTeste().a1Valido;
    // Every crypto library is tried with both sources, the file path and the raw bytes;
    // SCOPED_TRACE names the library in any failure.
    for (const TSSLCryptLib cry : {TSSLCryptLib::cryOpenSSL, TSSLCryptLib::cryWinCrypt, TSSLCryptLib::cryCapicom}) {
        SCOPED_TRACE(fNomeSSLCryptLib(cry).toStdString());
        for (const bool doArquivo : {true, false}) {
            TDFeSSL ssl;
            ssl.setSSLCryptLib(cry);
            if (doArquivo)
                ssl.setArquivoPFX(a1.pfx);
            else
                ssl.setDadosPFX(fLer(a1.pfx));
            ssl.setSenha(a1.senha.toUtf8());
            // Setting the source and password does not load anything; only CarregarCertificado
            // does.
            EXPECT_FALSE(ssl.CertificadoLido());
            ssl.CarregarCertificado();
            // ASSERT stops the whole test here, because the checks below would dereference an
            // unloaded certificate.
            ASSERT_TRUE(ssl.CertificadoLido());
            EXPECT_EQ(ssl.CertNumeroSerie(), a1.serie);
            EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
            EXPECT_NE(ssl.fCertificadoX509(), nullptr);
            EXPECT_NE(ssl.fChavePrivada(), nullptr);
            // The PKCS#12 file also carries the CA.
            EXPECT_EQ(ssl.fCadeiaCertificados().size(), 1u);
            // The file's bytes become the PKCS#12 data.
            EXPECT_EQ(ssl.DadosPFX(), fLer(a1.pfx));
        }
    }
}

TEST(CarregarCertificado, DadosDoCertificadoA1)
{
    // `c` holds the test certificates' known serial, holder name, CNPJ and file paths.
    const auto &c = fCertificadosTeste();
    auto ssl = fFachadaA1();
    ssl->CarregarCertificado();
    const TDadosCertificado &d = ssl->DadosCertificado();
    EXPECT_EQ(d.NumeroSerie, c.a1Valido.serie);
    EXPECT_EQ(d.RazaoSocial, c.a1Valido.nome);
    EXPECT_EQ(d.CNPJ, c.a1Valido.cnpj);
    // The subject's CN holds the holder's name and CNPJ joined by ':', from which RazaoSocial and
    // CNPJ are read.
    EXPECT_EQ(d.SubjectName, QStringLiteral("CN=") + c.a1Valido.nome + QLatin1Char(':') + c.a1Valido.cnpj
                                 + QStringLiteral(", OU=Certificado PJ A1, O=ICP-Brasil, C=BR"));
    EXPECT_EQ(d.IssuerName,
              QStringLiteral("CN=Corvex AC Teste, OU=Autoridade Certificadora de Teste, O=Corvex Teste, C=BR"));
    EXPECT_EQ(d.Certificadora, QStringLiteral("Corvex AC Teste"));
    EXPECT_EQ(d.Tipo, TSSLTipoCertificado::tpcA1);
    EXPECT_GT(d.DataVenc, QDateTime::currentDateTime());
    // Only the length of the thumbprint is checked: 40 characters.
    EXPECT_EQ(d.ThumbPrint.size(), 40);
    // DER64base is the certificate itself: the PEM file holds the same Base64.
    QString pem = QString::fromLatin1(fLer(c.a1Valido.crt));
    // Removing the PEM header, footer and line breaks leaves the bare Base64 of the DER encoding.
    pem.remove(QStringLiteral("-----BEGIN CERTIFICATE-----")).remove(QStringLiteral("-----END CERTIFICATE-----"));
    pem.remove(QLatin1Char('\n'));
    EXPECT_EQ(d.DER64base, pem);
    // The shortcuts show the same data.
    EXPECT_EQ(ssl->CertCNPJ(), d.CNPJ);
    EXPECT_EQ(ssl->CertRazaoSocial(), d.RazaoSocial);
    EXPECT_EQ(ssl->CertCertificadora(), d.Certificadora);
    EXPECT_EQ(ssl->CertSubjectName(), d.SubjectName);
    EXPECT_EQ(ssl->CertIssuerName(), d.IssuerName);
    EXPECT_EQ(ssl->CertDataVenc(), d.DataVenc);
}

TEST(CarregarCertificado, CertificadoVencidoCarregaComADataDeVencimento)
{
    const auto &c = fCertificadosTeste().a1Vencido;
    TDFeSSL ssl;
    ssl.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.setArquivoPFX(c.pfx);
    ssl.setSenha(c.senha.toUtf8());
    ssl.CarregarCertificado();
    // The expiry date is 2021-01-01 00:00 UTC, given in local time, and the expired certificate
    // still loads: loading does not reject it.
    EXPECT_EQ(ssl.CertDataVenc(), QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC).toLocalTime());
    EXPECT_LT(ssl.CertDataVenc(), QDateTime::currentDateTime());
    EXPECT_EQ(ssl.CertCNPJ(), c.cnpj);
    EXPECT_EQ(ssl.CertRazaoSocial(), c.nome);
}

// One loading failure: the crypto library, a lambda that configures the facade before the load,
// and the exact exception message expected.
struct CasoFalha
{
    const char *nome;
    TSSLCryptLib cry;
    std::function<void(TDFeSSL &)> configurar;
    QString mensagem;
};
void PrintTo(const CasoFalha &c, std::ostream *os) { *os << c.nome; }

class FalhaDeCarga : public testing::TestWithParam<CasoFalha>
{
};

// After a failed load, CertificadoLido must stay false, so a half-read certificate is never
// reported as loaded.
TEST_P(FalhaDeCarga, Mensagem)
{
    TDFeSSL ssl;
    ssl.setSSLCryptLib(GetParam().cry);
    GetParam().configurar(ssl);
    try {
        ssl.CarregarCertificado();
        FAIL() << "carregou";
    } catch (const ECvxDFeException &e) {
        EXPECT_EQ(e.Mensagem(), GetParam().mensagem);
    }
    EXPECT_FALSE(ssl.CertificadoLido());
}

// A path that must not exist on the test machine.
const QString Inexistente = QStringLiteral("/nao/existe/certificado.pfx");

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaDeCarga,
    testing::Values(
        CasoFalha{"senha_errada", TSSLCryptLib::cryOpenSSL,
                  [](TDFeSSL &s) {
                      // A right file with a wrong password.
                      s.setArquivoPFX(fCertificadosTeste().a1Valido.pfx);
                      s.setSenha("senha errada");
                  },
                  QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        CasoFalha{"senha_errada_wincrypt", TSSLCryptLib::cryWinCrypt,
                  [](TDFeSSL &s) {
                      s.setArquivoPFX(fCertificadosTeste().a1Valido.pfx);
                      s.setSenha("senha errada");
                  },
                  QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        CasoFalha{"dados_que_nao_sao_pfx", TSSLCryptLib::cryOpenSSL,
                  [](TDFeSSL &s) { s.setDadosPFX("isto não é um PKCS#12"); },
                  QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        CasoFalha{"openssl_pelo_numero_de_serie", TSSLCryptLib::cryOpenSSL,
                  [](TDFeSSL &s) { s.setNumeroSerie(QStringLiteral("7A 01")); },
                  QStringLiteral("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\n"
                                 "Utilize \"ArquivoPFX\" ou \"DadosPFX\"")},
        CasoFalha{"openssl_sem_nada", TSSLCryptLib::cryOpenSSL, [](TDFeSSL &) {},
                  QStringLiteral("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\"")},
        CasoFalha{"openssl_arquivo_inexistente", TSSLCryptLib::cryOpenSSL,
                  [](TDFeSSL &s) { s.setArquivoPFX(Inexistente); },
                  QStringLiteral("Arquivo: ") + Inexistente + QStringLiteral(" não encontrado, e DadosPFX não informado")},
        CasoFalha{"wincrypt_arquivo_inexistente", TSSLCryptLib::cryWinCrypt,
                  [](TDFeSSL &s) { s.setArquivoPFX(Inexistente); },
                  QStringLiteral("Arquivo: ") + Inexistente + QStringLiteral(" não encontrado")},
        CasoFalha{"wincrypt_arquivo_vazio", TSSLCryptLib::cryWinCrypt,
                  [](TDFeSSL &s) { s.setArquivoPFX(QStringLiteral("/dev/null")); },
                  QStringLiteral("Erro ao Carregar Certificado")},
        CasoFalha{"wincrypt_sem_nada", TSSLCryptLib::cryWinCrypt, [](TDFeSSL &) {},
                  QStringLiteral("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !")},
        CasoFalha{"wincrypt_store_que_nao_abre", TSSLCryptLib::cryWinCrypt,
                  [](TDFeSSL &s) {
                      // A serial number with an unloadable PKCS#11 module fails when the store
                      // "My" in location 2 is opened.
                      s.setModuloPKCS11(QStringLiteral("/nao/existe/modulo-pkcs11.so"));
                      s.setNumeroSerie(QStringLiteral("7A01"));
                  },
                  QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: My Location: 2")},
        CasoFalha{"wincrypt_serie_inexistente", TSSLCryptLib::cryWinCrypt,
                  [](TDFeSSL &s) {
                      // The test module loads, but no certificate has this serial; the message
                      // shows it normalised to "7A0011".
                      s.setModuloPKCS11(fCertificadosTeste().moduloPkcs11);
                      s.setNumeroSerie(QStringLiteral("7a 00 11"));
                  },
                  QStringLiteral("Certificado \"7A0011\" não encontrado!")}),
    [](const auto &info) { return std::string(info.param.nome); });

// Each setting that picks the certificate unloads it when it changes, and keeps it when it is set
// again to its current value.
TEST(ConfiguracaoCertificado, MudarUmValorDescarregaORepetirNao)
{
    const auto &a1 = fCertificadosTeste().a1Valido;
    const QByteArray dados = fLer(a1.pfx);
    const std::vector<std::pair<const char *, std::function<void(TDFeSSL &)>>> mudancas{
        {"ArquivoPFX", [&](TDFeSSL &s) { s.setArquivoPFX(a1.pfx + QStringLiteral(".outro")); }},
        {"DadosPFX", [&](TDFeSSL &s) { s.setDadosPFX(dados + "x"); }},
        {"NumeroSerie", [&](TDFeSSL &s) { s.setNumeroSerie(QStringLiteral("01")); }},
        {"Senha", [&](TDFeSSL &s) { s.setSenha("outra"); }},
        {"SSLCryptLib", [&](TDFeSSL &s) { s.setSSLCryptLib(TSSLCryptLib::cryWinCrypt); }},
    };
    for (const auto &[nome, mudar] : mudancas) {
        SCOPED_TRACE(nome);
        // A fresh facade for each change, so that one change does not hide the effect of another.
        auto ssl = fFachadaA1();
        ssl->CarregarCertificado();
        // The same values again keep the certificate.
        ssl->setArquivoPFX(a1.pfx);
        ssl->setSenha(a1.senha.toUtf8());
        // Feeding back the loaded bytes is a repeat and must not unload.
        ssl->setDadosPFX(ssl->DadosPFX());
        ssl->setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ASSERT_TRUE(ssl->CertificadoLido());
        mudar(*ssl);
        EXPECT_FALSE(ssl->CertificadoLido());
        // Unloading also clears the serial number read from the certificate.
        EXPECT_TRUE(ssl->CertNumeroSerie().isEmpty());
    }
}

TEST(ConfiguracaoCertificado, ArquivoESerieEsvaziamOsDadosPFX)
{
    TDFeSSL ssl;
    ssl.setDadosPFX("dados");
    ssl.setArquivoPFX(QStringLiteral("a.pfx"));
    // The last source set wins: ArquivoPFX or NumeroSerie clears any DadosPFX.
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    ssl.setDadosPFX("dados");
    ssl.setNumeroSerie(QStringLiteral(" 7a 0b cd "));
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    // The serial is stored without spaces and in upper case: " 7a 0b cd " becomes "7A0BCD".
    EXPECT_EQ(ssl.NumeroSerie(), QStringLiteral("7A0BCD"));
}

TEST(ConfiguracaoCertificado, CarregarSeNecessarioNaoRecarrega)
{
    auto ssl = fFachadaA1();
    ssl->CarregarCertificadoSeNecessario();
    X509 *primeiro = ssl->fCertificadoX509();
    ssl->CarregarCertificadoSeNecessario();
    // The second call returns the same X509 pointer, so nothing was reloaded.
    EXPECT_EQ(ssl->fCertificadoX509(), primeiro);
    ssl->DescarregarCertificado();
    EXPECT_FALSE(ssl->CertificadoLido());
    // With nothing loaded, asking for the X509 certificate throws instead of returning null.
    EXPECT_THROW(ssl->fCertificadoX509(), ECvxDFeException);
}

// Defaults of a new facade: a 5000 time-out, SHA-256, the current user's "My" store, no SSL
// library, and some PKCS#11 module path already set.
TEST(ConfiguracaoCertificado, PadroesDaFachada)
{
    TDFeSSL ssl;
    EXPECT_EQ(ssl.TimeOut(), 5000);
    EXPECT_EQ(ssl.SSLDgst(), TSSLDgst::dgstSHA256);
    EXPECT_EQ(ssl.StoreLocation(), TSSLStoreLocation::slCurrentUser);
    EXPECT_EQ(ssl.StoreName(), QStringLiteral("My"));
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libNone);
    EXPECT_FALSE(ssl.ModuloPKCS11().isEmpty());
}

} // namespace
