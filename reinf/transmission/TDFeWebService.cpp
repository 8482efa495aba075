/*
 * Runs one web-service call as a fixed sequence of steps over the fields DadosMsg, EnvelopeSoap,
 * RetornoWS and RetWS. Executar prepares the URL and SOAP action, builds the message and envelope,
 * saves the request, transmits it, handles the answer, then logs and saves the answer before
 * calling EncerrarServico. The base versions of the URL, action, message, envelope and answer
 * steps raise an error that names the class, so each concrete service must supply them. The owner
 * interface supplies logging, display, the save flags and path, the certificate check and the
 * TDFeSSL used to post.
 */
#include "reinf/transmission/TDFeWebService.h"

#include "common/Mensagens.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/IDonoServicosReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "reinf/transmission/TGravadorXml.h"

#include <QDateTime>

namespace {

const QString DeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

QString fMensagemDe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TDFeWebService::TDFeWebService(IDonoServicosReinf &AOwner)
    : FPOwner(AOwner)
{
}

void TDFeWebService::Clear()
{
    DadosMsg.clear();
    EnvelopeSoap.clear();
    RetornoWS.clear();
    RetWS.clear();
}

bool TDFeWebService::Executar()
{
    RegistrarLog(QStringLiteral("Inicio ") + NomeClasse(), false);
    PrepararServico();

    bool resultado = false;
    // Errors from building or saving the request propagate unchanged; errors from transmitting or
    // handling the answer are rewrapped by LevantarErro with MontarMsgErro. The outer catch runs
    // EncerrarServico before rethrowing either kind, while a failure in PrepararServico happens
    // before this try and skips it.
    try {
        DefinirDadosMsg();
        MontarEnvelope();
        GravarEnvio();
        try {
            TransmitirEnvelope();
            resultado = TratarResposta();
            RegistrarLog(MontarMsgLog(), true);
            GravarResposta();
        } catch (const std::exception &e) {
            resultado = false;
            LevantarErro(MontarMsgErro(), &e);
        } catch (...) {
            // An exception outside std::exception still goes through LevantarErro, with a fixed
            // text.
            const std::runtime_error desconhecido("Erro desconhecido");
            LevantarErro(MontarMsgErro(), &desconhecido);
        }
    } catch (...) {
        EncerrarServico();
        throw;
    }
    EncerrarServico();
    return resultado;
}

void TDFeWebService::RegistrarLog(const QString &Msg, bool Exibir)
{
    if (Msg.isEmpty())
        return;
    // The owner reports whether it handled the message; an unhandled one is shown only when marked
    // Exibir and the owner allows display.
    const bool tratado = FPOwner.fRegistrarLog(Msg);
    if (!tratado && Exibir && FPOwner.fVisualizar())
        pMostrarInformacao(Msg);
}

void TDFeWebService::LevantarErro(const QString &Msg, const std::exception *E)
{
    QString mensagem = Msg;
    if (E)
        mensagem += QStringLiteral("\r\n") + fMensagemDe(*E);
    FPOwner.fRegistrarLog(QStringLiteral("ERRO: ") + mensagem);
    // Always throws, after the message is logged with the ERRO prefix.
    throw ECvxDFeException(mensagem);
}

void TDFeWebService::PrepararServico()
{
    Clear();
    DefinirURL();
    if (URL.isEmpty())
        LevantarErro(QStringLiteral("URL não definida para: ") + NomeClasse());
    DefinirServicoEAction();
    if (Servico.isEmpty())
        LevantarErro(QStringLiteral("Servico não definido para: ") + NomeClasse());
    if (SoapAction.isEmpty())
        LevantarErro(QStringLiteral("SoapAction não definido para: ") + NomeClasse());
    // An action of "*" passes the check above but is sent with no SOAPAction header, since fEnviar
    // omits that header when it is empty.
    if (SoapAction == QLatin1String("*"))
        SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    LevantarErro(QStringLiteral("DefinirServicoEAction não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirURL()
{
    LevantarErro(QStringLiteral("DefinirURL não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirDadosMsg()
{
    LevantarErro(QStringLiteral("DefinirDadosMsg não implementado para: ") + NomeClasse());
}

void TDFeWebService::MontarEnvelope()
{
    LevantarErro(QStringLiteral("MontarEnvelope não implementado para: ") + NomeClasse());
}

bool TDFeWebService::TratarResposta()
{
    LevantarErro(QStringLiteral("TratarResposta não implementado para: ") + NomeClasse());
    return false;
}

QString TDFeWebService::PrefixoArquivo()
{
    // The stamp has one-second resolution, so the request and answer files of one call can share a
    // prefix; ArqEnv, ArqResp and the -soap suffix tell them apart.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

void TDFeWebService::pGravar(const QString &NomeArquivo, const QString &conteudo)
{
    // A file that cannot be written raises; true is all Gravar returns otherwise.
    static_cast<void>(TGravadorXml::Gravar(NomeArquivo, conteudo, QString(), FPOwner.fPathSalvar()));
}

void TDFeWebService::pGravar(const QString &NomeArquivo, const QByteArray &conteudo, bool ConteudoEhUTF8)
{
    // A file that cannot be written raises; true is all Gravar returns otherwise.
    static_cast<void>(TGravadorXml::Gravar(NomeArquivo, conteudo, QString(), FPOwner.fPathSalvar(), ConteudoEhUTF8));
}

void TDFeWebService::GravarEnvio()
{
    // The request is on disk before it is posted, so a failed post still leaves it.
    if (FPOwner.fSalvarGeral())
        pGravar(PrefixoArquivo() + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg);
    if (FPOwner.fSalvarWebServices())
        pGravar(PrefixoArquivo() + QLatin1Char('-') + ArqEnv + QStringLiteral("-soap.xml"), EnvelopeSoap);
}

void TDFeWebService::GravarResposta()
{
    if (FPOwner.fSalvarGeral())
        pGravar(PrefixoArquivo() + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS, true);
    if (FPOwner.fSalvarWebServices())
        pGravar(PrefixoArquivo() + QLatin1Char('-') + ArqResp + QStringLiteral("-soap.xml"), RetornoWS, true);
}

void TDFeWebService::TransmitirEnvelope()
{
    RetWS.clear();
    RetornoWS.clear();
    TDFeSSL &ssl = FPOwner.fSSL();

    // An expired certificate is refused before anything leaves the machine.
    const bool nomeiaCertificado = !ssl.NumeroSerie().isEmpty() || !ssl.DadosPFX().isEmpty()
        || !ssl.ArquivoPFX().isEmpty();
    // The expiry check runs only when the settings name a certificate and the owner asks for it;
    // the certificate is loaded first so CertDataVenc has a value.
    if (nomeiaCertificado && FPOwner.fVerificarValidade()) {
        ssl.CarregarCertificadoSeNecessario();
        const QDateTime vencimento = ssl.CertDataVenc();
        if (QDateTime::currentDateTime() > vencimento)
            throw ECvxDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ")
                                   + vencimento.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Unsigned XML goes with its UTF-8 declaration; a signed envelope goes as it was signed.
    QString envio = EnvelopeSoap;
    if ((MimeType.isEmpty() || MimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive))
        && !envio.contains(QLatin1String("<signature"), Qt::CaseInsensitive)) {
        // Only the first 50 characters are searched. Example: an unsigned envelope beginning
        // "<soap:Envelope" gets the declaration in front, while one already starting with a UTF-8
        // declaration is left as it is.
        if (!envio.left(50).contains(QLatin1String("encoding=\"utf-8\""), Qt::CaseInsensitive))
            envio.prepend(DeclaracaoUtf8);
    }
    // RetornoWS receives the raw answer body, and RetWS stays empty here.
    RetornoWS = ssl.Enviar(envio, URL, SoapAction, MimeType);
}
