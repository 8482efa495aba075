#pragma once

#include "support/CertificadosTeste.h"

#include "reinf/transmission/TClienteReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"

#include <QString>

#include <memory>

class TServicoReinfTeste;

// Shared pieces of the facade tests: a small event document, facades loaded with the
// test certificates, and the independent verifier (the xmlsec1 program).
namespace ApoioTransmissao {

// An R-9000 exclusion that is valid against evtExclusao-v1_03_02.xsd.
QString fEventoExclusao(const QString &declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
QString fSchemaExclusao();

std::unique_ptr<TDFeSSL> fFachadaA1(TSSLCryptLib cry = TSSLCryptLib::cryOpenSSL);
std::unique_ptr<TDFeSSL> fFachadaA3(const QByteArray &pin);

struct TVerificacao
{
    bool ok = false;
    QString saida;
};
// Runs `xmlsec1 --verify` on the document with the test CA as trusted root; `idElemento`
// names the element whose `id` attribute is the reference target.
TVerificacao fVerificarComXmlsec1(const QString &documento, const QString &idElemento);

// The component a caller sets up for the local Reinf service: the A1 certificate, the
// test CA for the server, the service's endpoint file; and its REST client.
struct TClienteServicoLocal
{
    explicit TClienteServicoLocal(const TServicoReinfTeste &servico);
    TCvxReinf Reinf;
    std::unique_ptr<TClienteReinfRest> Cliente;
};

} // namespace ApoioTransmissao
