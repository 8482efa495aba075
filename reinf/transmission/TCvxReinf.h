#pragma once

#include "reinf/documents/IReinfComponente.h"
#include "reinf/documents/TEventos.h"
#include "reinf/transmission/TConfiguracoesReinf.h"
#include "reinf/transmission/TCvxDFe.h"
#include "reinf/transmission/TStatusReinf.h"
#include "reinf/transmission/TiposServicosReinf.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TServicosCvxReinf;
class TWebServices;

// The Reinf component: its settings tree, the SSL facade that signs, validates and posts,
// the event documents of one batch, and its status. One component serves one batch or
// one query. The documents see it only as IReinfComponente.
//
// The batch and query services (the `WebServices` member with `EnvioLote` and
// `Consultar`, `Enviar`, `Consultar`, the endpoint INI, `OnTransmissaoEventos`) sit in
// their own files and are added to this class beside `Eventos`.
class TCvxReinf : public TCvxDFe, public IReinfComponente
{
    Q_OBJECT

public:
    // Creates the settings tree, sets the facade's digest to SHA-256 and hands it the
    // tree's initial values, and creates the event container.
    explicit TCvxReinf(QObject *AOwner = nullptr);
    ~TCvxReinf() override;

    TConfiguracoesReinf &Configuracoes() const;
    TEventos &Eventos() { return FEventos; }

    // Generates and signs every event document and, when Geral.Salvar is set, saves
    // them to Arquivos.PathSalvar. Raises on the first failure.
    void AssinarEventos();
    // Raises ECvxReinfException naming the validity dates when the certificate named
    // (file, data or serial) has expired or is not yet valid; nothing when the check is
    // off or no certificate is named.
    void pConferirValidadeCertificado();

    TStatusReinf Status() const { return FStatus; }
    // Stores the status; OnStatusChange is raised only when it really changes.
    void SetStatus(TStatusReinf stNewStatus);
    std::function<void(TCvxReinf &Sender)> OnStatusChange;

    QString GetNomeModeloDFe() const override { return QStringLiteral("Reinf"); }

    // Fixes the moment written in the identifiers (reproducible documents); an invalid
    // date-time brings back the current time.
    void pFixarAgora(const QDateTime &momento);
    // The namespace of the last document handed to the signer.
    QString NameSpaceURI() const { return FNameSpaceURI; }

    // What the documents read and call.
    TVersaoReinf fVersaoDF() const override;
    TContribuinte fTipoContribuinte() const override;
    [[nodiscard]] bool fExibirErroSchema() const override;
    QString fPathSchemas() const override;
    QString fPathSalvar() const override;
    void pDefinirNamespace(const QString &namespaceUri) override;
    QString fAssinar(const QString &xml, const QString &docElement, const QString &infElement,
                     const QString &idAttr) override;
    [[nodiscard]] bool fValidar(const QString &xml, const QString &arquivoSchema, QString &msgErro) override;
    QDateTime fAgora() const override;

    // ---- Services (TCvxReinfServicos.cpp) ----------------------------------------
    TWebServices &WebServices();
    // Sends the signed events as one batch; true, or raises.
    [[nodiscard]] bool Enviar();
    // Queries the consolidated totals of a closing protocol; true, or raises.
    [[nodiscard]] bool Consultar(const QString &AProtocolo);
    void LerServicoDeParams(TLayOutReinf LayOutServico, double &Versao, QString &URL);
    // Writes one XML file into aPath, else the save folder (UTF-8 with its declaration).
    [[nodiscard]] bool Gravar(const QString &NomeArquivo, const QString &ConteudoXML, const QString &aPath = QString());
    QString GetNameSpaceURI() const;
    TNotifyEventosReinf OnTransmissaoEventos;
    // The log event; a handler that shows or keeps the message sets Tratado.
    std::function<void(const QString &Msg, bool &Tratado)> OnGerarLog;

private:
    TConfiguracoesReinf *FConfiguracoes = nullptr;
    TEventos FEventos;
    TStatusReinf FStatus = TStatusReinf::stIdle;
    std::optional<QDateTime> FAgoraFixo;
    QString FNameSpaceURI;
    // Last, so the services go before the documents and settings they read.
    std::shared_ptr<TServicosCvxReinf> FServicos;
};
