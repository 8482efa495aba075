#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class IDonoServicosReinf;

// The frame every web service runs through (`Executar`): prepare, build and save the
// request, post it, handle and save the answer. The steps are virtual; a service
// overrides the ones it needs. Errors of the post and of the answer are raised again
// with the service's own message in front (MontarMsgErro); errors of building the
// request pass unchanged. The frame itself knows no transport: SOAP services build
// envelopes, another kind of service may post something else in TransmitirEnvelope.
class TDFeWebService
{
public:
    explicit TDFeWebService(IDonoServicosReinf &AOwner);
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService &) = delete;
    TDFeWebService &operator=(const TDFeWebService &) = delete;

    // Runs the service; true when the answer was handled. Every failure raises
    // ECvxDFeException (a batch schema failure ECvxReinfException).
    [[nodiscard]] virtual bool Executar();
    virtual void Clear();

    // The class name the messages show ("TEnvioLote").
    virtual QString NomeClasse() const = 0;

    QString SoapVersion;
    QString SoapEnvelopeAtributtes;
    QString Servico;
    QString SoapAction;
    QString MimeType;
    QString URL;
    QString DadosMsg;
    QString EnvelopeSoap;
    QByteArray RetornoWS;   // the whole answer body, as received
    QByteArray RetWS;       // the result unwrapped from it
    QString ArqEnv;
    QString ArqResp;

protected:
    virtual void RegistrarLog(const QString &Msg, bool Exibir = false);
    // Raises through the component: "ERRO: " + the message to its log, then the
    // exception with `Msg`, followed by "\r\n" and E's message when there is one.
    [[noreturn]] virtual void LevantarErro(const QString &Msg, const std::exception *E = nullptr);
    virtual void PrepararServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void MontarEnvelope();
    virtual void GravarEnvio();
    virtual void TransmitirEnvelope();
    [[nodiscard]] virtual bool TratarResposta();
    virtual void GravarResposta();
    virtual void EncerrarServico() {}
    virtual QString MontarMsgLog() { return QString(); }
    virtual QString MontarMsgErro() { return QString(); }
    virtual QString PrefixoArquivo();

    // Writes one request or answer file into the save folder.
    void pGravar(const QString &NomeArquivo, const QString &conteudo);
    void pGravar(const QString &NomeArquivo, const QByteArray &conteudo, bool ConteudoEhUTF8);

    IDonoServicosReinf &FPOwner;
};
