/*
 * Implements the Reinf component over its settings tree and the SSL facade it inherits from
 * TCvxDFe. The constructor fixes the digest, builds the settings tree and hands it to the base,
 * which passes its values on to the facade. The IReinfComponente methods then read settings from
 * that tree, or hand signing and validation to the facade. AssinarEventos checks the certificate
 * dates before any document is generated. fAgora returns either a fixed moment or the clock, so
 * identifiers can be reproduced.
 */
#include "reinf/transmission/TCvxReinf.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TDFeSSL.h"

namespace {

// Formats one validity boundary in local time for the error messages below; an invalid QDateTime
// gives an empty string.
QString fDataHora(const QDateTime &momento)
{
    return momento.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

TCvxReinf::TCvxReinf(QObject *AOwner)
    : TCvxDFe(AOwner), FEventos(*this)
{
    SSL().setSSLDgst(TSSLDgst::dgstSHA256);
    // The tree is a child of this component, so QObject deletes it. FConfiguracoes keeps the
    // derived type, while the base holds the same pointer as TConfiguracoes.
    FConfiguracoes = new TConfiguracoesReinf(this);
    pDefinirConfiguracoes(FConfiguracoes);
}

TCvxReinf::~TCvxReinf() = default;

TConfiguracoesReinf &TCvxReinf::Configuracoes() const
{
    return *FConfiguracoes;
}

void TCvxReinf::pConferirValidadeCertificado()
{
    // With the check turned off in the settings, nothing is loaded and nothing is checked.
    if (!Configuracoes().Certificados().VerificarValidade())
        return;
    TDFeSSL &ssl = SSL();
    // No certificate is named by any of the three sources, so there is nothing to check. Loading
    // would raise in every crypto role.
    if (ssl.NumeroSerie().isEmpty() && ssl.DadosPFX().isEmpty() && ssl.ArquivoPFX().isEmpty())
        return;
    // Loads only when nothing is loaded yet, so the dates come from the certificate that will
    // sign. A load failure raises here, before any document is generated.
    ssl.CarregarCertificadoSeNecessario();
    const QDateTime inicio = ssl.CertDataInicio();
    const QDateTime fim = ssl.CertDataVenc();
    const QDateTime agora = QDateTime::currentDateTime();
    const QString periodo = QStringLiteral("válido de %1 a %2").arg(fDataHora(inicio), fDataHora(fim));
    // An invalid date skips its own test instead of rejecting the certificate. For example, an
    // invalid end with a valid start checks only the start.
    if (fim.isValid() && agora > fim)
        throw ECvxReinfException(QStringLiteral("Certificado digital vencido (%1): nada foi assinado nem enviado. "
                                                "Renove ou troque o certificado da empresa.")
                                     .arg(periodo));
    if (inicio.isValid() && agora < inicio)
        throw ECvxReinfException(QStringLiteral("Certificado digital ainda não válido (%1): nada foi assinado nem "
                                                "enviado. Confira a data e a hora deste computador ou use outro "
                                                "certificado.")
                                     .arg(periodo));
}

void TCvxReinf::AssinarEventos()
{
    // The tax authority refuses a certificate outside its validity only at the
    // connection, with a message that says nothing of it: the dates are checked first.
    pConferirValidadeCertificado();
    FEventos.GerarXMLs();
    if (FConfiguracoes->Geral().Salvar())
        FEventos.SaveToFiles();
}

void TCvxReinf::SetStatus(TStatusReinf stNewStatus)
{
    if (stNewStatus == FStatus)
        return;
    FStatus = stNewStatus;
    // An empty std::function is skipped, because calling it would throw std::bad_function_call.
    if (OnStatusChange)
        OnStatusChange(*this);
}

void TCvxReinf::pFixarAgora(const QDateTime &momento)
{
    if (momento.isValid())
        FAgoraFixo = momento;
    else
        FAgoraFixo.reset();
}

// These readers go to the settings tree on every call, so the next document sees a change to the
// tree without anything being rebuilt.
TVersaoReinf TCvxReinf::fVersaoDF() const
{
    return FConfiguracoes->Geral().VersaoDF();
}

TContribuinte TCvxReinf::fTipoContribuinte() const
{
    return FConfiguracoes->Geral().TipoContribuinte();
}

bool TCvxReinf::fExibirErroSchema() const
{
    return FConfiguracoes->Geral().ExibirErroSchema();
}

QString TCvxReinf::fPathSchemas() const
{
    return FConfiguracoes->Arquivos().PathSchemas();
}

QString TCvxReinf::fPathSalvar() const
{
    return FConfiguracoes->Arquivos().PathSalvar();
}

void TCvxReinf::pDefinirNamespace(const QString &namespaceUri)
{
    // The signer finds the signed element by its identifier, whatever its namespace;
    // the namespace is kept for the callers that name the document's schema.
    FNameSpaceURI = namespaceUri;
}

QString TCvxReinf::fAssinar(const QString &xml, const QString &docElement, const QString &infElement,
                            const QString &idAttr)
{
    // The signature node, selection namespaces and signature id are passed empty. The facade
    // ignores them and takes the reference from idAttr.
    return SSL().Assinar(xml, docElement, infElement, QString(), QString(), QString(), idAttr);
}

bool TCvxReinf::fValidar(const QString &xml, const QString &arquivoSchema, QString &msgErro)
{
    return SSL().Validar(xml, arquivoSchema, msgErro);
}

QDateTime TCvxReinf::fAgora() const
{
    // With no fixed moment, each call reads the clock, so two calls during one batch can return
    // different times.
    return FAgoraFixo ? *FAgoraFixo : QDateTime::currentDateTime();
}
