// The batch and query services of the Reinf component.
#include "reinf/transmission/TCvxReinf.h"

#include "reinf/transmission/ConstantesReinf.h"
#include "reinf/transmission/TGravadorXml.h"
#include "reinf/transmission/TServicosCvxReinf.h"

// Created on first use and kept, so every later call shares the same services. The component
// passes itself, so the services read its settings and documents.
TWebServices &TCvxReinf::WebServices()
{
    if (!FServicos)
        FServicos = std::make_shared<TServicosCvxReinf>(*this);
    return FServicos->WebServices;
}

bool TCvxReinf::Enviar()
{
    // EnvioLote is cleared before each send, so the result of an earlier batch is not read as this
    // batch's result.
    WebServices().EnvioLote.Clear();
    return WebServices().Envia();
}

bool TCvxReinf::Consultar(const QString &AProtocolo)
{
    return WebServices().Consulta(AProtocolo);
}

void TCvxReinf::LerServicoDeParams(TLayOutReinf LayOutServico, double &Versao, QString &URL)
{
    WebServices().LerServicoDeParams(LayOutServico, Versao, URL);
}

bool TCvxReinf::Gravar(const QString &NomeArquivo, const QString &ConteudoXML, const QString &aPath)
{
    return TGravadorXml::Gravar(NomeArquivo, ConteudoXML, aPath, fPathSalvar());
}

QString TCvxReinf::GetNameSpaceURI() const
{
    // The service name is appended to the shared namespace base, which is read as Latin-1.
    return QString::fromLatin1(ReinfWsNamespace) + QStringLiteral("RecepcaoLoteReinf");
}
