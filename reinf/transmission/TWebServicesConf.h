/*
 * Declares TWebServicesConf, a QObject whose settings are Qt properties, so each can be read and
 * written by name through its getter and setter pair. The transport setters are defined out of
 * line so they can forward to the owner's SSL facade; the other setters are inline and only store
 * the value. UFCodigo has no setter: only SetUF changes it, which keeps it paired with UF.
 */
#pragma once

#include "reinf/transmission/TiposConfiguracao.h"
#include "reinf/transmission/TSSLTipos.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Only a reference to the owner is held, so a forward declaration is enough here.
class TConfiguracoes;

// Web-service settings: environment, transport (protocol, time-out, proxy: these pass to
// the facade as they are set), the endpoint INI and the saving of SOAP texts.
class TWebServicesConf : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TpcnTipoAmbiente Ambiente READ Ambiente WRITE SetAmbiente)
    Q_PROPERTY(QString UF READ UF WRITE SetUF)
    Q_PROPERTY(int UFCodigo READ UFCodigo)
    Q_PROPERTY(bool Visualizar READ Visualizar WRITE SetVisualizar)
    Q_PROPERTY(bool Salvar READ Salvar WRITE SetSalvar)
    Q_PROPERTY(int TimeOut READ TimeOut WRITE SetTimeOut)
    Q_PROPERTY(bool TimeOutPorThread READ TimeOutPorThread WRITE SetTimeOutPorThread)
    Q_PROPERTY(TSSLType SSLType READ SSLType WRITE SetSSLType)
    Q_PROPERTY(QString ProxyHost READ ProxyHost WRITE SetProxyHost)
    Q_PROPERTY(QString ProxyPort READ ProxyPort WRITE SetProxyPort)
    Q_PROPERTY(QString ProxyUser READ ProxyUser WRITE SetProxyUser)
    Q_PROPERTY(QString ProxyPass READ ProxyPass WRITE SetProxyPass)
    Q_PROPERTY(QStringList Params READ Params WRITE SetParams)
    Q_PROPERTY(QString ResourceName READ ResourceName WRITE SetResourceName)
    Q_PROPERTY(int Tentativas READ Tentativas WRITE SetTentativas)
    Q_PROPERTY(int IntervaloTentativas READ IntervaloTentativas WRITE SetIntervaloTentativas)
    Q_PROPERTY(int AguardarConsultaRet READ AguardarConsultaRet WRITE SetAguardarConsultaRet)
    Q_PROPERTY(bool AjustaAguardaConsultaRet READ AjustaAguardaConsultaRet WRITE SetAjustaAguardaConsultaRet)

public:
    explicit TWebServicesConf(TConfiguracoes &AOwner);

    virtual void Assign(const TWebServicesConf &DeWebServicesConf);
    // Hands protocol, time-outs and proxy to the facade.
    void pRepassarAoSSL();

    TpcnTipoAmbiente Ambiente() const { return FAmbiente; }
    void SetAmbiente(TpcnTipoAmbiente AValue) { FAmbiente = AValue; }
    QString UF() const { return FUF; }
    // Accepted only when it is one of the 27 federative units; then UFCodigo follows.
    void SetUF(const QString &AValue);
    int UFCodigo() const { return FUFCodigo; }
    [[nodiscard]] bool Visualizar() const { return FVisualizar; }
    void SetVisualizar(bool AValue) { FVisualizar = AValue; }
    [[nodiscard]] bool Salvar() const { return FSalvar; }
    void SetSalvar(bool AValue) { FSalvar = AValue; }
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int AValue);
    [[nodiscard]] bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool AValue);
    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType AValue);
    QString ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString &AValue);
    QString ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const QString &AValue);
    QString ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString &AValue);
    QString ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const QString &AValue);
    QStringList Params() const { return FParams; }
    void SetParams(const QStringList &AValue) { FParams = AValue; }
    QString ResourceName() const { return FResourceName; }
    void SetResourceName(const QString &AValue) { FResourceName = AValue; }
    int Tentativas() const { return FTentativas; }
    void SetTentativas(int AValue) { FTentativas = AValue; }
    int IntervaloTentativas() const { return FIntervaloTentativas; }
    void SetIntervaloTentativas(int AValue) { FIntervaloTentativas = AValue; }
    int AguardarConsultaRet() const { return FAguardarConsultaRet; }
    void SetAguardarConsultaRet(int AValue) { FAguardarConsultaRet = AValue; }
    [[nodiscard]] bool AjustaAguardaConsultaRet() const { return FAjustaAguardaConsultaRet; }
    void SetAjustaAguardaConsultaRet(bool AValue) { FAjustaAguardaConsultaRet = AValue; }

protected:
    // The owner passed to the constructor; every transport setter reaches the SSL facade through
    // it.
    TConfiguracoes &fpConfiguracoes;

private:
    // Starts in restricted production, code "2" in the environment table.
    TpcnTipoAmbiente FAmbiente = TpcnTipoAmbiente::taHomologacao;
    // SP with 35, the same pair the UF table holds, so UF and UFCodigo agree from construction
    // onward.
    QString FUF = QStringLiteral("SP");
    int FUFCodigo = 35;
    bool FVisualizar = false;
    bool FSalvar = false;
    // The constructor does not push these defaults to the facade; the facade gets them only from
    // SetTimeOut, SetSSLType or pRepassarAoSSL.
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    TSSLType FSSLType = TSSLType::LT_all;
    QString FProxyHost;
    QString FProxyPort;
    QString FProxyUser;
    QString FProxyPass;
    // Stored as given; SetParams passes the list nowhere else.
    QStringList FParams;
    QString FResourceName = QStringLiteral("CvxServicos");
    int FTentativas = 5;
    int FIntervaloTentativas = 1000;
    // This class only stores these two values and never reads them itself.
    int FAguardarConsultaRet = 0;
    bool FAjustaAguardaConsultaRet = false;
};
