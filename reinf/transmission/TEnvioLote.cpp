/*
 * Sends a batch of signed events through the base service frame. Clear resets the layout, status
 * and file names and starts a fresh return. DefinirDadosMsg builds the batch XML and reports it to
 * the owner, and MontarEnvelope wraps it in the SOAP body. TratarResposta reads the result into
 * the return, saves each event's receipt when saving is on, and reports the answer, so the owner
 * hears from each successful run twice.
 */
#include "reinf/transmission/TEnvioLote.h"

#include "reinf/transmission/ConstantesReinf.h"
#include "reinf/transmission/IDonoServicosReinf.h"
#include "reinf/transmission/RotinasSoap.h"

#include <stdexcept>

TEnvioLote::TEnvioLote(IDonoServicosReinf &AOwner, TServicosReinfIni &servicos)
    : TServicoComRetorno(AOwner, servicos)
    , Lote(AOwner)
{
}

void TEnvioLote::Clear()
{
    // The base reset runs first; the batch-specific layout, status and file prefixes are set after
    // it.
    TReinfWebService::Clear();
    Layout = TLayOutReinf::LayEnvioLoteEventos;
    Status = TStatusReinf::stEnvLoteEventos;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    pNovoRetorno();
}

void TEnvioLote::DefinirServicoEAction()
{
    Servico = QString::fromLatin1(ReinfWsNamespace) + QStringLiteral("RecepcaoLoteReinf")
        + QStringLiteral("/ReceberLoteEventos");
    SoapAction = Servico.trimmed();
}

void TEnvioLote::DefinirDadosMsg()
{
    // Lote.XML is read only after GerarXML, so the request carries the batch as it is at this
    // call.
    Lote.GerarXML();
    DadosMsg = Lote.XML;
    // Reported before anything is posted: the caller stores the batch even when the post fails.
    FPOwner.pTransmissaoEventos(DadosMsg.toUtf8(), TEventosReinf::erEnvioLote);
}

void TEnvioLote::MontarEnvelope()
{
    // DadosMsg goes in unescaped, so the batch document becomes child markup of loteEventos.
    EnvelopeSoap = QStringLiteral("<soap:Envelope ") + SoapEnvelopeAtributtes + QLatin1Char('>')
        + QStringLiteral("<soap:Body>") + QStringLiteral("<v1:ReceberLoteEventos>")
        + QStringLiteral("<v1:loteEventos>") + DadosMsg + QStringLiteral("</v1:loteEventos>")
        + QStringLiteral("</v1:ReceberLoteEventos>") + QStringLiteral("</soap:Body>")
        + QStringLiteral("</soap:Envelope>");
}

bool TEnvioLote::TratarResposta()
{
    pLerRetorno(QStringLiteral("ReceberLoteEventosResult"));

    if (FPOwner.fSalvarArquivos()) {
        for (int i = 0; i < Retorno().evento.Count(); ++i) {
            const TeventoCollectionItem &evento = Retorno().evento[i];
            // Events that came back without a receipt file write nothing; the others are named
            // from their Id through fNomeArquivoSeguro.
            if (!evento.ArquivoReinf.isEmpty())
                pGravar(fNomeArquivoSeguro(evento.Id, QStringLiteral("-R5001.xml")), evento.ArquivoReinf);
        }
    }
    FPOwner.pTransmissaoEventos(RetWS, TEventosReinf::erRetornoLote);
    // Judging the codes inside the answer is left to the caller.
    return true;
}

QString TEnvioLote::MontarMsgLog()
{
    // Ambiente is "2" in homologação and "1" otherwise.
    return QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\nStatus Código: %3 \r\nStatus Descrição: %4 \r\n")
        .arg(fVersaoReinfParaStr(VersaoDF), FPOwner.fHomologacao() ? QStringLiteral("2") : QStringLiteral("1"),
             QString::number(Retorno().Status.cdStatus), Retorno().Status.descRetorno);
}

QString TEnvioLote::MontarMsgErro()
{
    return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n")
        + QStringLiteral("- Inativo ou Inoperante tente novamente.");
}
