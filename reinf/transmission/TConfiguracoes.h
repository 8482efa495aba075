#pragma once

#include <QObject>
#include <QString>

class TArquivosConf;
class TCertificadosConf;
class TCvxDFe;
class TDFeSSL;
class TGeralConf;
class TWebServicesConf;

// The settings tree of a fiscal-document component, named "Configuracoes", with its
// sub-objects `Geral`, `WebServices`, `Certificados` and `Arquivos`. Every setting is a
// property, so it can be read and written by name (property()/setProperty()). The
// tree lives only in memory.
class TConfiguracoes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString SessaoIni READ SessaoIni)

public:
    // Raises ECvxDFeException unless `AOwner` is a TCvxDFe.
    explicit TConfiguracoes(QObject *AOwner);
    ~TConfiguracoes() override;

    TCvxDFe &Owner() const { return FOwner; }
    TGeralConf &Geral() const { return *FGeral; }
    TWebServicesConf &WebServices() const { return *FWebServices; }
    TCertificadosConf &Certificados() const { return *FCertificados; }
    TArquivosConf &Arquivos() const { return *FArquivos; }
    QString SessaoIni() const { return FSessaoIni; }

    // Copies the whole tree of `DeConfiguracoes`, sub-object by sub-object, through the
    // setters (so the copied settings pass to this tree's facade too).
    virtual void Assign(const TConfiguracoes &DeConfiguracoes);

    // Hands every setting the facade keeps (libraries, protocol, time-out, proxy,
    // certificate) to the owner's facade; the component does it once when it is created.
    void pRepassarAoSSL();

    // The facade the settings pass to.
    TDFeSSL &SSL() const;

protected:
    // The derived tree creates the four sub-objects, in this order, as its children.
    void pDefinirSubObjetos(TGeralConf *geral, TWebServicesConf *webServices,
                            TCertificadosConf *certificados, TArquivosConf *arquivos);
    void pDefinirSessaoIni(const QString &sessao) { FSessaoIni = sessao; }

private:
    TCvxDFe &FOwner;
    TGeralConf *FGeral = nullptr;
    TWebServicesConf *FWebServices = nullptr;
    TCertificadosConf *FCertificados = nullptr;
    TArquivosConf *FArquivos = nullptr;
    QString FSessaoIni;
};
