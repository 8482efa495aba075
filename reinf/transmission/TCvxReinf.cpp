#include "reinf/transmission/TCvxReinf.h"

#include "reinf/transmission/TDFeSSL.h"

TCvxReinf::TCvxReinf(QObject *AOwner)
    : TCvxDFe(AOwner), FEventos(*this)
{
    SSL().setSSLDgst(TSSLDgst::dgstSHA256);
    FConfiguracoes = new TConfiguracoesReinf(this);
    pDefinirConfiguracoes(FConfiguracoes);
}

TCvxReinf::~TCvxReinf() = default;

TConfiguracoesReinf &TCvxReinf::Configuracoes() const
{
    return *FConfiguracoes;
}

void TCvxReinf::AssinarEventos()
{
    FEventos.GerarXMLs();
    if (FConfiguracoes->Geral().Salvar())
        FEventos.SaveToFiles();
}

void TCvxReinf::SetStatus(TStatusReinf stNewStatus)
{
    if (stNewStatus == FStatus)
        return;
    FStatus = stNewStatus;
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
    return SSL().Assinar(xml, docElement, infElement, QString(), QString(), QString(), idAttr);
}

bool TCvxReinf::fValidar(const QString &xml, const QString &arquivoSchema, QString &msgErro)
{
    return SSL().Validar(xml, arquivoSchema, msgErro);
}

QDateTime TCvxReinf::fAgora() const
{
    return FAgoraFixo ? *FAgoraFixo : QDateTime::currentDateTime();
}
