#pragma once

#include <QString>

// The built-in values of the stored settings (TConfigCert), used when a stored integer
// does not parse (or names no value of its enumeration) or a stored text is blank.
struct rConfigPadraoCert
{
    QString UFDestino = QStringLiteral("SP");
    int SSLType = 0;      // LT_all
    int A1SSLLib = 1;     // libOpenSSL
    int A1CryptLib = 1;   // cryOpenSSL
    int A1HttpLib = 3;    // httpOpenSSL
    int A1XmlSignLib = 1; // xsXmlSec
    int A3SSLib = 5;      // libCustom
    int A3CryptLib = 3;   // cryWinCrypt
    int A3HttpLib = 2;    // httpWinHttp
    int A3XMLSignLib = 4; // xsLibXml2
    QString A3PedirSenha = QStringLiteral("Cadastro");
    // 2.1.2: the retired SOAP services took 1.03.02 only; the REST reception takes 2.1.2 only.
    int VersaoLayout = 3; // v2_01_02
    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPass;
    int EsperaMaximaSegundos = 120;
};
