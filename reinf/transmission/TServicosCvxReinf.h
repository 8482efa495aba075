#pragma once

#include "reinf/transmission/IDonoServicosReinf.h"
#include "reinf/transmission/TWebServices.h"

class TCvxReinf;

// The web services of one Reinf component, with the component seen as their owner.
class TServicosCvxReinf : public IDonoServicosReinf
{
public:
    explicit TServicosCvxReinf(TCvxReinf &componente);

    TWebServices WebServices;

    TVersaoReinf fVersaoDF() const override;
    bool fHomologacao() const override;
    QString fIdContribuinte() const override;
    bool fExibirErroSchema() const override;
    bool fSalvarGeral() const override;
    bool fSalvarWebServices() const override;
    bool fVisualizar() const override;
    QStringList fParams() const override;
    bool fSalvarArquivos() const override;
    QString fPathSalvar() const override;
    QString fPathSchemas() const override;
    QString fIniServicos() const override;
    bool fVerificarValidade() const override;
    TDFeSSL &fSSL() override;
    TEventos &fEventos() override;
    void pTransmissaoEventos(const QByteArray &AXML, TEventosReinf ATipo) override;
    void pSetStatus(TStatusReinf stNewStatus) override;
    bool fRegistrarLog(const QString &Msg) override;

private:
    TCvxReinf &FComponente;
};
