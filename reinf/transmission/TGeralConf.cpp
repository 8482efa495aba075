#include "reinf/transmission/TGeralConf.h"

#include "reinf/transmission/TConfiguracoes.h"
#include "reinf/transmission/TDFeSSL.h"

TGeralConf::TGeralConf(TConfiguracoes &AOwner)
    : QObject(&AOwner), fpConfiguracoes(AOwner)
{
    setObjectName(QStringLiteral("GeralConf"));
}

void TGeralConf::Assign(const TGeralConf &DeGeralConf)
{
    // The roles first and the shortcut after, so a copied `libCustom` stays `libCustom`.
    SetSSLCryptLib(DeGeralConf.SSLCryptLib());
    SetSSLHttpLib(DeGeralConf.SSLHttpLib());
    SetSSLXmlSignLib(DeGeralConf.SSLXmlSignLib());
    SetSSLLib(DeGeralConf.SSLLib());
    SetSalvar(DeGeralConf.Salvar());
    SetExibirErroSchema(DeGeralConf.ExibirErroSchema());
    SetFormaEmissao(DeGeralConf.FormaEmissao());
    SetFormatoAlerta(DeGeralConf.FormatoAlerta());
    SetRetirarAcentos(DeGeralConf.RetirarAcentos());
    SetRetirarEspacos(DeGeralConf.RetirarEspacos());
    SetIdentarXML(DeGeralConf.IdentarXML());
    SetValidarDigest(DeGeralConf.ValidarDigest());
}

void TGeralConf::pRepassarAoSSL()
{
    TDFeSSL &ssl = fpConfiguracoes.SSL();
    ssl.setSSLCryptLib(FSSLCryptLib);
    ssl.setSSLHttpLib(FSSLHttpLib);
    ssl.setSSLXmlSignLib(FSSLXmlSignLib);
    // A `libCustom` chosen over roles that form a row stays `libCustom` in the facade too.
    ssl.setSSLLib(FSSLLib);
}

void TGeralConf::SetSSLLib(TSSLLib AValue)
{
    FSSLLib = AValue;
    // False for libCustom, whose roles stay as they were set one by one.
    static_cast<void>(fPapeisDoSSLLib(AValue, FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib));
    pRepassarAoSSL();
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib AValue)
{
    FSSLCryptLib = AValue;
    FSSLLib = fSSLLibDosPapeis(FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib);
    fpConfiguracoes.SSL().setSSLCryptLib(AValue);
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib AValue)
{
    FSSLHttpLib = AValue;
    FSSLLib = fSSLLibDosPapeis(FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib);
    fpConfiguracoes.SSL().setSSLHttpLib(AValue);
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib AValue)
{
    FSSLXmlSignLib = AValue;
    FSSLLib = fSSLLibDosPapeis(FSSLCryptLib, FSSLHttpLib, FSSLXmlSignLib);
    fpConfiguracoes.SSL().setSSLXmlSignLib(AValue);
}
