/*
 * Implements the certificados command. It reads the listing options and, when a PFX file is named,
 * loads it into its own TDFeSSL. It then reads the PKCS#11 store through a second TDFeSSL and
 * prints every certificate found as one indented JSON array.
 */
#include "app/cli/ComandosCli.h"
#include "app/cli/OpcoesCertificadoCli.h"
#include "app/cli/OpcoesCli.h"

#include "reinf/transmission/TDFeSSL.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Maps the certificate type to its label; the unknown type falls through to "desconhecido".
QString fTipo(TSSLTipoCertificado tipo)
{
    switch (tipo) {
    case TSSLTipoCertificado::tpcA1:
        return QStringLiteral("A1");
    case TSSLTipoCertificado::tpcA3:
        return QStringLiteral("A3");
    case TSSLTipoCertificado::tpcDesconhecido:
        break;
    }
    return QStringLiteral("desconhecido");
}

QJsonObject fJson(const TDadosCertificado &dados)
{
    // An invalid expiry date becomes JSON null rather than an empty string, so readers can tell
    // "no date" apart.
    return QJsonObject{
        {QStringLiteral("NumeroSerie"), dados.NumeroSerie},
        {QStringLiteral("RazaoSocial"), dados.RazaoSocial},
        {QStringLiteral("CNPJ"), dados.CNPJ},
        {QStringLiteral("Certificadora"), dados.Certificadora},
        {QStringLiteral("SubjectName"), dados.SubjectName},
        {QStringLiteral("IssuerName"), dados.IssuerName},
        {QStringLiteral("DataVenc"), dados.DataVenc.isValid()
                                         ? QJsonValue(dados.DataVenc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
                                         : QJsonValue()},
        {QStringLiteral("Tipo"), fTipo(dados.Tipo)},
    };
}

// Lists the certificates of the store (the tokens of the PKCS#11 module) as a JSON
// array; with --pfx the file's certificate comes first. Reading the list needs no PIN.
int fExecutar(const QStringList &argumentos)
{
    const OpcoesCertificadoCli opcoes;
    QCommandLineParser parser;
    parser.addOptions(opcoes.Listagem());
    // No option is mandatory here: a bare run lists the store only.
    pAnalisarOpcoes(parser, argumentos, {});

    QJsonArray lista;
    if (opcoes.fTemPfx(parser)) {
        // The file gets its own instance, so its certificate is kept apart from the store list and
        // sits first in the array.
        TDFeSSL arquivo;
        opcoes.pCarregarPfx(parser, arquivo);
        lista.append(fJson(arquivo.DadosCertificado()));
    }
    TDFeSSL store;
    // The library is chosen before the module option is applied and the store is read.
    store.setSSLLib(TSSLLib::libWinCrypt);
    opcoes.pAplicarModulo(parser, store);
    store.LerCertificadosStore();
    for (const TDadosCertificado &dados : store.ListaCertificados())
        lista.append(fJson(dados));

    pSaida(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("certificados"),
     QStringLiteral("certificados [--modulo ARQUIVO.so] [--pfx CERT.pfx --senha SENHA]"), fExecutar});

} // namespace
