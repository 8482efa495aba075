#include "app/cli/ComandosCli.h"
#include "app/cli/EnvioAssincronoCli.h"
#include "app/cli/OpcoesCertificadoCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/json/RetornoJson.h"

#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TWebServices.h"

#include <QJsonDocument>

#include <memory>
#include <stdexcept>

namespace {

// The consolidated totals of a closing, by its protocol: prints the R-5011 read as JSON.
// In layout 2.1.2 the protocol is a batch's: prints the batch query's answer.
int fExecutar(const QStringList &argumentos)
{
    const OpcoesCertificadoCli certificado;
    QCommandLineParser parser;
    const QCommandLineOption protocolo(QStringLiteral("protocolo"), QStringLiteral("Protocolo do fechamento (R-2099)"),
                                       QStringLiteral("PROTOCOLO"));
    const QCommandLineOption contribuinte(QStringLiteral("contribuinte"), QStringLiteral("CNPJ ou CPF do contribuinte"),
                                          QStringLiteral("CNPJ"));
    parser.addOptions({protocolo, contribuinte});
    parser.addOptions(certificado.Certificado());
    parser.addOptions(certificado.Servico());
    parser.addOptions(certificado.Envio());
    pAnalisarOpcoes(parser, argumentos, {protocolo});

    auto reinf = std::make_unique<TCvxReinf>();
    certificado.pAplicarEnvio(parser, *reinf, TVersoesCli::AteLeiaute2);
    certificado.pAplicarCertificado(parser, *reinf);
    certificado.pAplicarServico(parser, *reinf);
    if (fLeiaute2(reinf->Configuracoes().Geral().VersaoDF()))
        return fConsultarLoteAssincrono(*reinf, parser.value(protocolo));
    if (!parser.isSet(contribuinte))
        throw std::runtime_error("Informe --contribuinte");

    // "11.222.333/0001-81" and "11222333000181" are the same contributor: the number goes
    // out as digits (and the capital letters of an alphanumeric CNPJ), so a CNPJ is sent
    // as its root with type 1.
    QString numero = parser.value(contribuinte);
    numero.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    for (const QChar c : numero)
        if (!c.isDigit() && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            throw std::runtime_error(
                QStringLiteral("Contribuinte inválido: %1 (use o CNPJ ou o CPF)").arg(parser.value(contribuinte))
                    .toStdString());

    reinf->Configuracoes().Geral().SetIdContribuinte(numero);

    // A failed call raises; its result is the answer read below.
    static_cast<void>(reinf->Consultar(parser.value(protocolo).trimmed()));
    // Whatever the statuses inside it say: judging them is left to the reader of the JSON.
    const QJsonDocument json(fJsonRetConsulta(reinf->WebServices().Consultar.RetConsulta()));
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("consultar"),
     QStringLiteral("consultar --protocolo PROTOCOLO [--contribuinte CNPJ] (--pfx CERT.pfx --senha SENHA | "
                    "--serie NUMERO --pin PIN [--modulo ARQUIVO.so]) [--ambiente 1|2] [--servicos ARQUIVO.ini] "
                    "[--ca ARQUIVO] [--versao 1_03_00|1_03_02|2_01_02] [--saida PASTA] [--tempo MS]"),
     fExecutar});

} // namespace
