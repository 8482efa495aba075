/*
 * Sets up the SOAP conventions shared by the Reinf services and ties their run to the owner. The
 * status is published while a service runs and set back to idle at its end, and the address is
 * taken from the endpoint INI.
 */
#include "reinf/transmission/TReinfWebService.h"

#include "reinf/transmission/ConstantesReinf.h"
#include "reinf/transmission/IDonoServicosReinf.h"
#include "reinf/transmission/RotinasSoap.h"
#include "reinf/transmission/TDFeSSL.h"
#include "reinf/transmission/TServicosReinfIni.h"

TReinfWebService::TReinfWebService(IDonoServicosReinf &AOwner, TServicosReinfIni &servicos)
    : TDFeWebService(AOwner)
    , FServicos(servicos)
{
    SoapVersion = QStringLiteral("soap");
    MimeType = QStringLiteral("text/xml");
    SoapEnvelopeAtributtes = QStringLiteral(" xmlns:soap=\"") + QString::fromLatin1(SoapEnvelopeNamespace)
        + QStringLiteral("\"  xmlns:v1=\"") + QString::fromLatin1(ReinfWsNamespace) + QLatin1Char('"');
}

void TReinfWebService::Clear()
{
    TDFeWebService::Clear();
    // The base Clear runs first, then the client certificate is turned back on for the next post.
    FPOwner.fSSL().setUseCertificateHTTP(true);
}

void TReinfWebService::PrepararServico()
{
    // The version is read from the owner on each run, before the base preparation; Status is then
    // pushed to the owner.
    VersaoDF = FPOwner.fVersaoDF();
    TDFeWebService::PrepararServico();
    FPOwner.pSetStatus(Status);
}

void TReinfWebService::DefinirURL()
{
    // The endpoint INI is loaded on first use only. The URL is chosen by environment, the layout's
    // service name and the version as a number.
    if (!FServicos.fCarregado())
        FServicos.pCarregar(FPOwner.fParams(), FPOwner.fIniServicos());
    URL = FServicos.fLocalizarUrl(FPOwner.fHomologacao(), fNomeServicoLayout(Layout),
                                  fVersaoReinfParaDbl(VersaoDF));
}

void TReinfWebService::EncerrarServico()
{
    FPOwner.pSetStatus(TStatusReinf::stIdle);
}

QString TReinfWebService::fTextoParaLeitor() const
{
    return DecodificarTextoXml(RetWS);
}

QString TReinfWebService::fNomeArquivoSeguro(const QString &id, const QString &sufixo)
{
    QString nome;
    // Only ASCII letters, digits, '-' and '_' are kept: "ID/../x" with ".xml" gives "IDx.xml". An
    // id with none of them gives just the suffix.
    for (QChar c : id)
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            nome += c;
    return nome + sufixo;
}
