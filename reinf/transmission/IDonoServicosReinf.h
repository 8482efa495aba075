#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/transmission/TiposServicosReinf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TDFeSSL;
class TEventos;

// What the web services need from the component that owns them: its settings, its
// facade, its event documents and its notifications. The Reinf component implements
// it; the services never see the component's class, so a second kind of service (a REST
// reception) can live beside them on the same owner.
class IDonoServicosReinf
{
public:
    virtual ~IDonoServicosReinf() = default;

    // Settings.
    virtual TVersaoReinf fVersaoDF() const = 0;                 // Geral.VersaoDF
    [[nodiscard]] virtual bool fHomologacao() const = 0;                      // WebServices.Ambiente = taHomologacao
    virtual QString fIdContribuinte() const = 0;                // Geral.IdContribuinte
    [[nodiscard]] virtual bool fExibirErroSchema() const = 0;                 // Geral.ExibirErroSchema
    [[nodiscard]] virtual bool fSalvarGeral() const = 0;                      // Geral.Salvar
    [[nodiscard]] virtual bool fSalvarWebServices() const = 0;                // WebServices.Salvar
    [[nodiscard]] virtual bool fVisualizar() const = 0;                       // WebServices.Visualizar
    virtual QStringList fParams() const = 0;                    // WebServices.Params
    [[nodiscard]] virtual bool fSalvarArquivos() const = 0;                   // Arquivos.Salvar
    virtual QString fPathSalvar() const = 0;                    // Arquivos.PathSalvar, with separator
    virtual QString fPathSchemas() const = 0;                   // Arquivos.PathSchemas, with separator
    virtual QString fIniServicos() const = 0;                   // Arquivos.IniServicos
    [[nodiscard]] virtual bool fVerificarValidade() const = 0;                // Certificados.VerificarValidade

    virtual TDFeSSL &fSSL() = 0;
    virtual TEventos &fEventos() = 0;

    // `OnTransmissaoEventos`: the UTF-8 bytes of the exchanged text.
    virtual void pTransmissaoEventos(const QByteArray &AXML, TEventosReinf ATipo) = 0;
    // `SetStatus`: raises the status-change notification only on a change.
    virtual void pSetStatus(TStatusReinf stNewStatus) = 0;
    // The component's log event; true when somebody handled the message.
    [[nodiscard]] virtual bool fRegistrarLog(const QString &) { return false; }
};
