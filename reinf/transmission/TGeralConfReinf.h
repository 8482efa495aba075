#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/transmission/TGeralConf.h"

// General settings of the Reinf component: the layout version and the contributor the
// event documents and the services read.
class TGeralConfReinf : public TGeralConf
{
    Q_OBJECT
    Q_PROPERTY(TVersaoReinf VersaoDF READ VersaoDF WRITE SetVersaoDF)
    Q_PROPERTY(QString IdContribuinte READ IdContribuinte WRITE SetIdContribuinte)
    Q_PROPERTY(TContribuinte TipoContribuinte READ TipoContribuinte WRITE SetTipoContribuinte)
    Q_PROPERTY(QString IdTransmissor READ IdTransmissor WRITE SetIdTransmissor)

public:
    explicit TGeralConfReinf(TConfiguracoes &AOwner);

    // Also copies the Reinf settings when the source is a Reinf tree's.
    void Assign(const TGeralConf &DeGeralConf) override;

    TVersaoReinf VersaoDF() const { return FVersaoDF; }
    void SetVersaoDF(TVersaoReinf AValue) { FVersaoDF = AValue; }
    QString IdContribuinte() const { return FIdContribuinte; }
    void SetIdContribuinte(const QString &AValue) { FIdContribuinte = AValue; }
    TContribuinte TipoContribuinte() const { return FTipoContribuinte; }
    void SetTipoContribuinte(TContribuinte AValue) { FTipoContribuinte = AValue; }
    QString IdTransmissor() const { return FIdTransmissor; }
    void SetIdTransmissor(const QString &AValue) { FIdTransmissor = AValue; }

private:
    TVersaoReinf FVersaoDF = TVersaoReinf::v1_03_00;
    QString FIdContribuinte;
    TContribuinte FTipoContribuinte = TContribuinte::tcPessoaJuridica;
    QString FIdTransmissor;
};
