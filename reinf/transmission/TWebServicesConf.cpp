/*
 * Keeps the web-service settings of a TConfiguracoes and passes the transport settings to the
 * owner's SSL facade. The protocol, time-out and proxy setters store the value and forward it at
 * once. pRepassarAoSSL sends all six again in one step, and the other setters only store. Assign
 * copies each property through these setters, so a copy also updates the facade.
 */
#include "reinf/transmission/TWebServicesConf.h"

#include "reinf/transmission/TConfiguracoes.h"
#include "reinf/transmission/TDFeSSL.h"

#include <array>

namespace {

struct TUnidadeFederativa
{
    const char *Sigla;
    int Codigo;  // IBGE
};

// The 27 accepted abbreviations; SetUF searches this list and takes the code of the entry that
// matches.
constexpr std::array<TUnidadeFederativa, 27> UnidadesFederativas{{
    {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
    {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
    {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
    {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
}};

} // namespace

TWebServicesConf::TWebServicesConf(TConfiguracoes &AOwner)
    : QObject(&AOwner), fpConfiguracoes(AOwner)
{
    setObjectName(QStringLiteral("WebServicesConf"));
}

void TWebServicesConf::Assign(const TWebServicesConf &DeWebServicesConf)
{
    // The order of these copies does not matter, because each setter changes only its own field
    // and, for transport values, the facade.
    SetAmbiente(DeWebServicesConf.Ambiente());
    SetUF(DeWebServicesConf.UF());
    SetVisualizar(DeWebServicesConf.Visualizar());
    SetSalvar(DeWebServicesConf.Salvar());
    SetTimeOut(DeWebServicesConf.TimeOut());
    SetTimeOutPorThread(DeWebServicesConf.TimeOutPorThread());
    SetSSLType(DeWebServicesConf.SSLType());
    SetProxyHost(DeWebServicesConf.ProxyHost());
    SetProxyPort(DeWebServicesConf.ProxyPort());
    SetProxyUser(DeWebServicesConf.ProxyUser());
    SetProxyPass(DeWebServicesConf.ProxyPass());
    SetParams(DeWebServicesConf.Params());
    SetResourceName(DeWebServicesConf.ResourceName());
    SetTentativas(DeWebServicesConf.Tentativas());
    SetIntervaloTentativas(DeWebServicesConf.IntervaloTentativas());
    SetAguardarConsultaRet(DeWebServicesConf.AguardarConsultaRet());
    SetAjustaAguardaConsultaRet(DeWebServicesConf.AjustaAguardaConsultaRet());
}

void TWebServicesConf::pRepassarAoSSL()
{
    TDFeSSL &ssl = fpConfiguracoes.SSL();
    ssl.setSSLType(FSSLType);
    ssl.setTimeOut(FTimeOut);
    ssl.setProxyHost(FProxyHost);
    ssl.setProxyPort(FProxyPort);
    ssl.setProxyUser(FProxyUser);
    ssl.setProxyPass(FProxyPass);
}

void TWebServicesConf::SetUF(const QString &AValue)
{
    // The input is trimmed and upper-cased, so " sp" becomes "SP" with code 35. Anything not in
    // the table leaves FUF and FUFCodigo as they were.
    const QString sigla = AValue.trimmed().toUpper();
    for (const TUnidadeFederativa &uf : UnidadesFederativas) {
        if (sigla == QLatin1String(uf.Sigla)) {
            FUF = sigla;
            FUFCodigo = uf.Codigo;
            return;
        }
    }
}

void TWebServicesConf::SetTimeOut(int AValue)
{
    FTimeOut = AValue;
    fpConfiguracoes.SSL().setTimeOut(AValue);
}

void TWebServicesConf::SetTimeOutPorThread(bool AValue)
{
    // Posts always run on the caller's thread: the facade has no separate post thread.
    FTimeOutPorThread = AValue;
}

void TWebServicesConf::SetSSLType(TSSLType AValue)
{
    FSSLType = AValue;
    fpConfiguracoes.SSL().setSSLType(AValue);
}

void TWebServicesConf::SetProxyHost(const QString &AValue)
{
    FProxyHost = AValue;
    fpConfiguracoes.SSL().setProxyHost(AValue);
}

void TWebServicesConf::SetProxyPort(const QString &AValue)
{
    FProxyPort = AValue;
    fpConfiguracoes.SSL().setProxyPort(AValue);
}

void TWebServicesConf::SetProxyUser(const QString &AValue)
{
    FProxyUser = AValue;
    fpConfiguracoes.SSL().setProxyUser(AValue);
}

void TWebServicesConf::SetProxyPass(const QString &AValue)
{
    FProxyPass = AValue;
    fpConfiguracoes.SSL().setProxyPass(AValue);
}
