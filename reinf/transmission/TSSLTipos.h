#pragma once

#include <QString>

// The library and protocol choices of the certificate/signing/HTTPS facade. Every value
// keeps a working meaning here: the OpenSSL, xmlsec and libxml2 choices map to those
// libraries; the platform-store choices (cryWinCrypt, cryCapicom) to the certificates
// on the tokens of the configured PKCS#11 module; the platform HTTP choices to libcurl;
// the platform signers and the external signer to the in-process signer.

// Shortcut that sets the three roles at once.
enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomSoap, libWinCrypt, libCustom };

// Crypto role: where the certificate and its private key come from.
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };

// HTTP role: the HTTPS transport.
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };

// XML-signature role: signing and schema validation.
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };

// Protocol version for HTTPS. SSL 2.0/3.0 are never negotiated: LT_SSLv2, LT_SSLv3 and
// LT_SSHv2 behave like LT_all.
enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };

// Digest of signatures; the Reinf component always uses dgstSHA256.
enum class TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

// Kind of certificate: key in software (A1) or on a hardware device (A3).
enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

// Certificate store location; the number of a value is what the store messages show.
enum class TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };

// The roles a TSSLLib value stands for; false for libCustom (roles unchanged).
[[nodiscard]] bool fPapeisDoSSLLib(TSSLLib lib, TSSLCryptLib &cry, TSSLHttpLib &http, TSSLXmlSignLib &xs);
// The TSSLLib value whose row matches the three roles, else libCustom.
TSSLLib fSSLLibDosPapeis(TSSLCryptLib cry, TSSLHttpLib http, TSSLXmlSignLib xs);

// Member names, as the settings and messages write them ("LT_TLSv1_2", "cryOpenSSL"...).
QString fNomeSSLType(TSSLType tipo);
QString fNomeSSLLib(TSSLLib lib);
QString fNomeSSLCryptLib(TSSLCryptLib lib);
QString fNomeSSLHttpLib(TSSLHttpLib lib);
QString fNomeSSLXmlSignLib(TSSLXmlSignLib lib);
QString fNomeSSLDgst(TSSLDgst dgst);
