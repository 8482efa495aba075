/*
 * Maps the TSSLLib shortcut to its three role values and back through one table, and turns each
 * enum value into its member name. Both mapping functions read the same rows, so a row added there
 * works in both directions.
 */
#include "reinf/transmission/TSSLTipos.h"

#include <array>

namespace {

struct TLinhaSSLLib
{
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};

// One row per shortcut except libCustom, which stands for any combination not listed. Lookups stop
// at the first matching row, so each row's three roles must differ from every other row's for the
// reverse lookup to be unambiguous.
constexpr std::array<TLinhaSSLLib, 5> LinhasSSLLib{{
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsXmlSec},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
}};

template <typename E, size_t N>
QString fNome(E valor, const std::array<const char *, N> &nomes)
{
    // The value's position indexes the names, so each names array must list the members in
    // declaration order. A value past the end gives its number, as "7".
    const auto i = static_cast<size_t>(valor);
    return i < N ? QString::fromLatin1(nomes[i]) : QString::number(static_cast<int>(valor));
}

} // namespace

bool fPapeisDoSSLLib(TSSLLib lib, TSSLCryptLib &cry, TSSLHttpLib &http, TSSLXmlSignLib &xs)
{
    for (const auto &linha : LinhasSSLLib) {
        // libCustom has no row, so the function returns false and leaves cry, http and xs as they
        // were.
        if (linha.lib == lib) {
            cry = linha.cry;
            http = linha.http;
            xs = linha.xs;
            return true;
        }
    }
    return false;
}

TSSLLib fSSLLibDosPapeis(TSSLCryptLib cry, TSSLHttpLib http, TSSLXmlSignLib xs)
{
    for (const auto &linha : LinhasSSLLib)
        if (linha.cry == cry && linha.http == http && linha.xs == xs)
            return linha.lib;
    return TSSLLib::libCustom;
}

QString fNomeSSLType(TSSLType tipo)
{
    // These strings are what the function returns, so they must keep the enum's spelling and
    // order.
    static constexpr std::array<const char *, 7> nomes{"LT_all", "LT_SSLv2", "LT_SSLv3", "LT_TLSv1",
                                                       "LT_TLSv1_1", "LT_TLSv1_2", "LT_SSHv2"};
    return fNome(tipo, nomes);
}

QString fNomeSSLLib(TSSLLib lib)
{
    static constexpr std::array<const char *, 6> nomes{"libNone", "libOpenSSL", "libCapicom",
                                                       "libCapicomSoap", "libWinCrypt", "libCustom"};
    return fNome(lib, nomes);
}

QString fNomeSSLCryptLib(TSSLCryptLib lib)
{
    static constexpr std::array<const char *, 4> nomes{"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"};
    return fNome(lib, nomes);
}

QString fNomeSSLHttpLib(TSSLHttpLib lib)
{
    static constexpr std::array<const char *, 5> nomes{"httpNone", "httpWinINet", "httpWinHttp",
                                                       "httpOpenSSL", "httpIndy"};
    return fNome(lib, nomes);
}

QString fNomeSSLXmlSignLib(TSSLXmlSignLib lib)
{
    static constexpr std::array<const char *, 5> nomes{"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom",
                                                       "xsLibXml2"};
    return fNome(lib, nomes);
}

QString fNomeSSLDgst(TSSLDgst dgst)
{
    static constexpr std::array<const char *, 8> nomes{"dgstMD2", "dgstMD4", "dgstMD5", "dgstRMD160",
                                                       "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
    return fNome(dgst, nomes);
}
