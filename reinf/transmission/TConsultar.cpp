/*
 * Builds the SOAP query of consolidated information by closing protocol and handles its answer.
 * Clear sets the layout, status and file names. DefinirDadosMsg builds the inner message from the
 * contributor and the protocol. MontarEnvelope wraps that message, so it must run after
 * DefinirDadosMsg. TratarResposta reads the result and may save it to a file.
 */
#include "reinf/transmission/TConsultar.h"

#include "reinf/transmission/ConstantesReinf.h"
#include "reinf/transmission/IDonoServicosReinf.h"
#include "reinf/transmission/RotinasSoap.h"

#include <stdexcept>

TConsultar::TConsultar(IDonoServicosReinf &AOwner, TServicosReinfIni &servicos)
    : TServicoComRetorno(AOwner, servicos)
{
}

void TConsultar::Clear()
{
    TReinfWebService::Clear();
    Layout = TLayOutReinf::LayConsultaLoteEventos;
    Status = TStatusReinf::stConsultaLote;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    pNovoRetorno();
}

void TConsultar::DefinirServicoEAction()
{
    Servico = QString::fromLatin1(ReinfWsNamespace) + QStringLiteral("ConsultasReinf/ConsultaInformacoesConsolidadas");
    SoapAction = Servico;
}

void TConsultar::DefinirDadosMsg()
{
    // A CNPJ is sent as its root (first 8 characters) with type 1; anything else whole with type 2.
    const QString contribuinte = FPOwner.fIdContribuinte();
    // Example: "11222333000181" is sent as "11222333" with type 1, while an 11-character CPF goes
    // whole with type 2.
    const bool cnpj = contribuinte.size() == 14;
    const QString numero = cnpj ? contribuinte.left(8) : contribuinte;
    const QString tipo = cnpj ? QStringLiteral("1") : QStringLiteral("2");
    DadosMsg = QStringLiteral("<consultar") + SoapEnvelopeAtributtes + QLatin1Char('>')
        + QStringLiteral("<v1:tipoInscricaoContribuinte>") + tipo + QStringLiteral("</v1:tipoInscricaoContribuinte>")
        + QStringLiteral("<v1:numeroInscricaoContribuinte>") + numero
        + QStringLiteral("</v1:numeroInscricaoContribuinte>") + QStringLiteral("<v1:numeroProtocoloFechamento>")
        + Protocolo + QStringLiteral("</v1:numeroProtocoloFechamento>") + QStringLiteral("</consultar>");
    // The message is handed to the owner's transmission event before the envelope is built.
    FPOwner.pTransmissaoEventos(DadosMsg.toUtf8(), TEventosReinf::erEnvioConsulta);
}

void TConsultar::MontarEnvelope()
{
    // Only the content inside the consultar element of DadosMsg goes into the body, so that tag
    // and its attributes are left out.
    EnvelopeSoap = QStringLiteral("<soap:Envelope ") + SoapEnvelopeAtributtes + QLatin1Char('>')
        + QStringLiteral("<soap:Body>") + QStringLiteral("<v1:ConsultaInformacoesConsolidadas>")
        + ExtrairConteudoTag(DadosMsg, QStringLiteral("consultar"))
        + QStringLiteral("</v1:ConsultaInformacoesConsolidadas>") + QStringLiteral("</soap:Body>")
        + QStringLiteral("</soap:Envelope>");
}

bool TConsultar::TratarResposta()
{
    pLerRetorno(QStringLiteral("ConsultaInformacoesConsolidadasResult"));

    // The returned XML is saved as an R5011 file named from the evtTotalContrib Id. This happens
    // only when the XML is not empty and the owner saves files.
    if (!Retorno().XML.isEmpty() && FPOwner.fSalvarArquivos())
        pGravar(fNomeArquivoSeguro(Retorno().evtTotalContrib.Id, QStringLiteral("-R5011.xml")),
                Retorno().XML);
    FPOwner.pTransmissaoEventos(RetWS, TEventosReinf::erRetornoConsulta);
    // The result is always true, so the answer is never rejected here.
    return true;
}

QString TConsultar::MontarMsgLog()
{
    // The environment is written as 2 in homologation and 1 otherwise.
    return QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\n")
        .arg(fVersaoReinfParaStr(VersaoDF), FPOwner.fHomologacao() ? QStringLiteral("2") : QStringLiteral("1"));
}
