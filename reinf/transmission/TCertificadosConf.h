#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class TConfiguracoes;

// The certificate: an A1 PKCS#12 file or its bytes with its password, or an A3 found by
// serial number with its PIN. These pass to the facade as they are set; the password
// and PIN live only in memory and are wiped when the tree goes.
class TCertificadosConf : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ArquivoPFX READ ArquivoPFX WRITE SetArquivoPFX)
    Q_PROPERTY(QByteArray DadosPFX READ DadosPFX WRITE SetDadosPFX)
    Q_PROPERTY(QString NumeroSerie READ NumeroSerie WRITE SetNumeroSerie)
    Q_PROPERTY(QByteArray Senha READ Senha WRITE SetSenha)
    Q_PROPERTY(bool VerificarValidade READ VerificarValidade WRITE SetVerificarValidade)

public:
    explicit TCertificadosConf(TConfiguracoes &AOwner);
    ~TCertificadosConf() override;

    virtual void Assign(const TCertificadosConf &DeCertificadosConf);
    // Hands the certificate settings to the facade.
    void pRepassarAoSSL();

    QString ArquivoPFX() const { return FArquivoPFX; }
    // Like the facade, naming another file or serial number empties the PKCS#12 data.
    void SetArquivoPFX(const QString &AValue);
    QByteArray DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray &AValue);
    QString NumeroSerie() const { return FNumeroSerie; }
    // Stored without any blank, in upper case.
    void SetNumeroSerie(const QString &AValue);
    QByteArray Senha() const { return FSenha; }
    void SetSenha(const QByteArray &AValue);
    [[nodiscard]] bool VerificarValidade() const { return FVerificarValidade; }
    void SetVerificarValidade(bool AValue) { FVerificarValidade = AValue; }

protected:
    TConfiguracoes &fpConfiguracoes;

private:
    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FNumeroSerie;
    QByteArray FSenha;
    bool FVerificarValidade = true;
};
