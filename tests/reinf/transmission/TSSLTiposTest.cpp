// The SSLLib shortcut and its recomputation when a role is set directly.
#include "reinf/transmission/TDFeSSL.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

namespace {

// One row of the shortcut table: an SSLLib value and the three role libraries it sets.
struct LinhaLib
{
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};

// Five rows. libCapicom and libCapicomSoap differ only in the HTTP library.
const LinhaLib Linhas[] = {
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsXmlSec},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
};

TEST(SSLLib, AtalhoDefineOsTresPapeisELibCustomNaoMuda)
{
    for (const auto &l : Linhas) {
        SCOPED_TRACE(fNomeSSLLib(l.lib).toStdString());
        TDFeSSL ssl;
        // Setting libOpenSSL first makes the libNone row prove that None resets every role, rather
        // than leaving earlier ones in place.
        ssl.setSSLLib(TSSLLib::libOpenSSL);
        ssl.setSSLLib(l.lib);
        EXPECT_EQ(ssl.SSLLib(), l.lib);
        EXPECT_EQ(ssl.SSLCryptLib(), l.cry);
        EXPECT_EQ(ssl.SSLHttpLib(), l.http);
        EXPECT_EQ(ssl.SSLXmlSignLib(), l.xs);

        // libCustom changes only the shortcut and keeps whatever roles are current.
        ssl.setSSLLib(TSSLLib::libCustom);
        EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCustom);
        EXPECT_EQ(ssl.SSLCryptLib(), l.cry);
        EXPECT_EQ(ssl.SSLHttpLib(), l.http);
        EXPECT_EQ(ssl.SSLXmlSignLib(), l.xs);
    }
}

TEST(SSLLib, PapelDefinidoRecalculaOAtalho)
{
    TDFeSSL ssl;
    ssl.setSSLLib(TSSLLib::libWinCrypt);
    // Moving one role off the libWinCrypt row turns the shortcut into libCustom. Putting it back
    // recomputes libWinCrypt.
    ssl.setSSLXmlSignLib(TSSLXmlSignLib::xsNone);
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCustom);
    ssl.setSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libWinCrypt);
    // Role by role towards another row.
    ssl.setSSLCryptLib(TSSLCryptLib::cryCapicom);
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCustom);
    ssl.setSSLHttpLib(TSSLHttpLib::httpIndy);
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCustom);
    ssl.setSSLXmlSignLib(TSSLXmlSignLib::xsMsXmlCapicom);
    // Once all three roles match the libCapicomSoap row, the shortcut follows. Changing only HTTP
    // to WinINet then gives libCapicom.
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCapicomSoap);
    ssl.setSSLHttpLib(TSSLHttpLib::httpWinINet);
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCapicom);
}

TEST(SSLLib, TabelaCompleta)
{
    // Every combination of roles: a row's combination gives its value, any other libCustom.
    int linhas = 0;
    // The bounds cover crypt values 0–3 and HTTP and XML-sign values 0–4, 100 combinations in all,
    // each cast to its enum.
    for (int c = 0; c < 4; ++c)
        for (int h = 0; h < 5; ++h)
            for (int x = 0; x < 5; ++x) {
                const auto cry = TSSLCryptLib(c);
                const auto http = TSSLHttpLib(h);
                const auto xs = TSSLXmlSignLib(x);
                TSSLLib esperado = TSSLLib::libCustom;
                for (const auto &l : Linhas)
                    if (l.cry == cry && l.http == http && l.xs == xs)
                        esperado = l.lib;
                // Counts the combinations that map to a row. Reaching 5 shows the five rows are
                // distinct combinations inside these bounds.
                linhas += esperado != TSSLLib::libCustom;
                EXPECT_EQ(fSSLLibDosPapeis(cry, http, xs), esperado);
            }
    EXPECT_EQ(linhas, 5);
}

TEST(SSLLib, NomesDosMembros)
{
    // Each name function returns the enumerator's identifier as written.
    EXPECT_EQ(fNomeSSLType(TSSLType::LT_TLSv1_2), QStringLiteral("LT_TLSv1_2"));
    EXPECT_EQ(fNomeSSLType(TSSLType::LT_SSHv2), QStringLiteral("LT_SSHv2"));
    EXPECT_EQ(fNomeSSLLib(TSSLLib::libCapicomSoap), QStringLiteral("libCapicomSoap"));
    EXPECT_EQ(fNomeSSLCryptLib(TSSLCryptLib::cryWinCrypt), QStringLiteral("cryWinCrypt"));
    EXPECT_EQ(fNomeSSLHttpLib(TSSLHttpLib::httpIndy), QStringLiteral("httpIndy"));
    EXPECT_EQ(fNomeSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2), QStringLiteral("xsLibXml2"));
    EXPECT_EQ(fNomeSSLDgst(TSSLDgst::dgstSHA512), QStringLiteral("dgstSHA512"));
}

} // namespace
