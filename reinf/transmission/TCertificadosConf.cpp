/*
 * Keeps the certificate settings of a settings tree and copies each one into the owning tree's SSL
 * facade as soon as it is set. Setting a different file or serial number wipes the held PKCS#12
 * bytes. The password and those bytes are overwritten before the object goes. Assign copies
 * another object's settings through the same setters.
 */
#include "reinf/transmission/TCertificadosConf.h"

#include "reinf/transmission/TConfiguracoes.h"
#include "reinf/transmission/TDFeSSL.h"

namespace {

// Overwrites every byte with zero before emptying, so the buffer holds zeros rather than the
// secret when it is released.
void pApagar(QByteArray &segredo)
{
    segredo.fill('\0');
    segredo.clear();
}

} // namespace

TCertificadosConf::TCertificadosConf(TConfiguracoes &AOwner)
    : QObject(&AOwner), fpConfiguracoes(AOwner)
{
    setObjectName(QStringLiteral("CertificadosConf"));
}

TCertificadosConf::~TCertificadosConf()
{
    pApagar(FSenha);
    pApagar(FDadosPFX);
}

void TCertificadosConf::Assign(const TCertificadosConf &DeCertificadosConf)
{
    // The data last: naming a file or a serial number empties it.
    SetNumeroSerie(DeCertificadosConf.NumeroSerie());
    SetArquivoPFX(DeCertificadosConf.ArquivoPFX());
    SetDadosPFX(DeCertificadosConf.DadosPFX());
    SetSenha(DeCertificadosConf.Senha());
    SetVerificarValidade(DeCertificadosConf.VerificarValidade());
}

void TCertificadosConf::pRepassarAoSSL()
{
    TDFeSSL &ssl = fpConfiguracoes.SSL();
    ssl.setNumeroSerie(FNumeroSerie);
    ssl.setArquivoPFX(FArquivoPFX);
    ssl.setDadosPFX(FDadosPFX);
    ssl.setSenha(FSenha);
}

void TCertificadosConf::SetArquivoPFX(const QString &AValue)
{
    if (AValue != FArquivoPFX)
        pApagar(FDadosPFX);
    FArquivoPFX = AValue;
    fpConfiguracoes.SSL().setArquivoPFX(AValue);
}

void TCertificadosConf::SetDadosPFX(const QByteArray &AValue)
{
    FDadosPFX = AValue;
    fpConfiguracoes.SSL().setDadosPFX(AValue);
}

void TCertificadosConf::SetNumeroSerie(const QString &AValue)
{
    // Example: " ab 12 cd" is stored as "AB12CD". The comparison below uses this normalized form,
    // so the same serial written with other spacing keeps the PKCS#12 data.
    QString serie;
    for (QChar c : AValue)
        if (!c.isSpace())
            serie += c;
    serie = serie.toUpper();
    if (serie != FNumeroSerie)
        pApagar(FDadosPFX);
    FNumeroSerie = serie;
    fpConfiguracoes.SSL().setNumeroSerie(FNumeroSerie);
}

void TCertificadosConf::SetSenha(const QByteArray &AValue)
{
    if (FSenha != AValue)
        pApagar(FSenha);
    FSenha = AValue;
    fpConfiguracoes.SSL().setSenha(AValue);
}
