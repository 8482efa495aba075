/*
 * Adapts one TCvxReinf component to the IDonoServicosReinf interface and holds the TWebServices
 * that use it as their owner.
 */
#pragma once

#include "reinf/transmission/IDonoServicosReinf.h"
#include "reinf/transmission/TWebServices.h"

class TCvxReinf;

// The web services of one Reinf component, with the component seen as their owner.
class TServicosCvxReinf : public IDonoServicosReinf
{
public:
    explicit TServicosCvxReinf(TCvxReinf &componente);

    // Owned by this object and given this object as its owner; it is declared before FComponente,
    // so it is built first.
    TWebServices WebServices;

    TVersaoReinf fVersaoDF() const override;
    [[nodiscard]] bool fHomologacao() const override;
    QString fIdContribuinte() const override;
    [[nodiscard]] bool fExibirErroSchema() const override;
    [[nodiscard]] bool fSalvarGeral() const override;
    [[nodiscard]] bool fSalvarWebServices() const override;
    [[nodiscard]] bool fVisualizar() const override;
    QStringList fParams() const override;
    [[nodiscard]] bool fSalvarArquivos() const override;
    QString fPathSalvar() const override;
    QString fPathSchemas() const override;
    QString fIniServicos() const override;
    [[nodiscard]] bool fVerificarValidade() const override;
    TDFeSSL &fSSL() override;
    TEventos &fEventos() override;
    void pTransmissaoEventos(const QByteArray &AXML, TEventosReinf ATipo) override;
    void pSetStatus(TStatusReinf stNewStatus) override;
    [[nodiscard]] bool fRegistrarLog(const QString &Msg) override;

private:
    // Not owned: the component must outlive this object, since every override reads through it.
    TCvxReinf &FComponente;
};
