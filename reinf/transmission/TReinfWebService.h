#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/transmission/TDFeWebService.h"
#include "reinf/transmission/TiposServicosReinf.h"

class TServicosReinfIni;

// Base of the two SOAP services of EFD-Reinf layout 1.3: SOAP 1.1 envelope with the
// `v1` prefix, "text/xml", client certificate on every post, address from the endpoint
// INI, component status while running.
class TReinfWebService : public TDFeWebService
{
public:
    TReinfWebService(IDonoServicosReinf &AOwner, TServicosReinfIni &servicos);

    void Clear() override;

    TStatusReinf Status = TStatusReinf::stIdle;
    TLayOutReinf Layout = TLayOutReinf::LayEnvioLoteEventos;
    TVersaoReinf VersaoDF = TVersaoReinf::v1_03_00;

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    void EncerrarServico() override;
    QString PrefixoArquivo() override { return QStringLiteral("Reinf"); }

    // The unwrapped result handed to a reader: entities decoded.
    QString fTextoParaLeitor() const;
    // A receipt file named after an identifier that came from the network: only the
    // characters an identifier has are kept, so the name never leaves the save folder.
    static QString fNomeArquivoSeguro(const QString &id, const QString &sufixo);

    TServicosReinfIni &FServicos;
};
