/*
 * Helpers for the transmission tests: a ready exclusion event, the path of its schema, and SSL
 * facades set to the A1 file or the A3 token of the test certificates. There is also a signature
 * check run through the external xmlsec1 tool, and a REST client configured against the local test
 * service. Each helper that needs certificates takes them from fCertificadosTeste.
 */
#include "ApoioTransmissao.h"

#include "support/ServicoReinfTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace ApoioTransmissao {

// The caller's text goes before a fixed event that excludes an R-2010 receipt for period 2024-05.
QString fEventoExclusao(const QString &declaracao)
{
    return declaracao
           + QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtExclusao/v1_03_02\">"
                            "<evtExclusao id=\"ID1112223330000002024051512000000001\">"
                            "<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>CorvexReinf 2.650</verProc>"
                            "</ideEvento>"
                            "<ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>"
                            "<infoExclusao><tpEvento>R-2010</tpEvento><nrRecEvt>1234-01-1234-1234-1</nrRecEvt>"
                            "<perApur>2024-05</perApur></infoExclusao>"
                            "</evtExclusao></Reinf>");
}

QString fSchemaExclusao()
{
    // The path is joined at compile time from the CORVEX_SOURCE_DIR macro and the literal.
    return QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/evtExclusao-v1_03_02.xsd");
}

// The caller chooses the crypto library, and the PFX file and password come from the valid A1 test
// certificate. The caller owns the returned facade.
std::unique_ptr<TDFeSSL> fFachadaA1(TSSLCryptLib cry)
{
    const auto &c = fCertificadosTeste();
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->setSSLCryptLib(cry);
    ssl->setArquivoPFX(c.a1Valido.pfx);
    ssl->setSenha(c.a1Valido.senha.toUtf8());
    return ssl;
}

std::unique_ptr<TDFeSSL> fFachadaA3(const QByteArray &pin)
{
    const auto &c = fCertificadosTeste();
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->setSSLLib(TSSLLib::libWinCrypt);
    ssl->setModuloPKCS11(c.moduloPkcs11);
    ssl->setNumeroSerie(c.serieA3);
    ssl->setSenha(pin);
    return ssl;
}

// Writes the document to a temporary file, removed when pasta goes out of scope, then runs xmlsec1
// against the test CA. Stdout and stderr are merged, so the returned text holds all of the tool's
// output.
TVerificacao fVerificarComXmlsec1(const QString &documento, const QString &idElemento)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("no temporary folder");
    const QString arquivo = pasta.filePath(QStringLiteral("assinado.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(documento.toUtf8()) < 0)
        throw std::runtime_error("cannot write the signed document");
    // Closing before starting the tool puts every byte on disk before xmlsec1 reads the file.
    f.close();

    QProcess xmlsec;
    xmlsec.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), fCertificadosTeste().caCrt};
    // Given an element name, xmlsec1 is told that the attribute id on that element is an ID, so
    // references to it can be resolved.
    if (!idElemento.isEmpty())
        args << QStringLiteral("--id-attr:id") << idElemento;
    args << arquivo;
    xmlsec.start(QStringLiteral("xmlsec1"), args);
    // Waits up to 60 seconds. Success requires a normal exit with code 0.
    if (!xmlsec.waitForFinished(60000))
        throw std::runtime_error("xmlsec1 did not finish");
    return {xmlsec.exitStatus() == QProcess::NormalExit && xmlsec.exitCode() == 0,
            QString::fromLocal8Bit(xmlsec.readAll())};
}

// Configures the Reinf component before the client is built from it: OpenSSL, the A1 certificate,
// the homologation environment, service parameters taken line by line from the test service's
// text, and the test CA.
TClienteServicoLocal::TClienteServicoLocal(const TServicoReinfTeste &servico)
{
    const TCertificadosTeste &certs = fCertificadosTeste();
    TConfiguracoesReinf &conf = Reinf.Configuracoes();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
    conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
    conf.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    conf.WebServices().SetParams(servico.fIniServicos().split(QLatin1Char('\n')));
    Reinf.SSL().setArquivoCA(certs.caCrt);
    Cliente = std::make_unique<TClienteReinfRest>(Reinf);
}

} // namespace ApoioTransmissao
