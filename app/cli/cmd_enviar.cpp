#include "app/cli/ComandosCli.h"
#include "app/json/EntradaEventosJson.h"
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

// The events of the input, generated and signed like `gerar` does, sent as one batch
// to the environment's batch service; prints the batch return read as JSON. In layout
// 2.1.2 the batch goes to the asynchronous REST reception: the protocol is printed and,
// with --aguardar, the batch is queried until its events are answered.
int fExecutar(const QStringList &argumentos)
{
    const OpcoesCertificadoCli certificado;
    QCommandLineParser parser;
    const QCommandLineOption entrada(QStringLiteral("entrada"), QStringLiteral("Eventos em JSON"),
                                     QStringLiteral("EVENTOS.json"));
    const QCommandLineOption contribuinte(QStringLiteral("contribuinte"), QStringLiteral("juridica, orgao ou fisica"),
                                          QStringLiteral("TIPO"), QStringLiteral("juridica"));
    const QCommandLineOption momento(QStringLiteral("momento"), QStringLiteral("Data e hora dos identificadores"),
                                     QStringLiteral("AAAA-MM-DDTHH:MM:SS"));
    const QCommandLineOption aguardar(QStringLiteral("aguardar"),
                                      QStringLiteral("2_01_02: consulta o lote até SEGUNDOS pela resposta dos eventos"),
                                      QStringLiteral("SEGUNDOS"));
    parser.addOptions({entrada, contribuinte, momento, aguardar});
    parser.addOptions(certificado.Certificado());
    parser.addOptions(certificado.Servico());
    parser.addOptions(certificado.Envio());
    pAnalisarOpcoes(parser, argumentos, {entrada});

    auto reinf = std::make_unique<TCvxReinf>();
    certificado.pAplicarEnvio(parser, *reinf, TVersoesCli::AteLeiaute2);
    int segundos = 0;
    if (parser.isSet(aguardar)) {
        bool ok = false;
        segundos = parser.value(aguardar).toInt(&ok);
        if (!ok || segundos <= 0 || segundos > 86400)
            throw std::runtime_error(
                QStringLiteral("Tempo de espera inválido: %1 (use segundos, de 1 a 86400)").arg(parser.value(aguardar)).toStdString());
    }
    const bool assincrono = fLeiaute2(reinf->Configuracoes().Geral().VersaoDF());
    if (parser.isSet(aguardar) && !assincrono)
        throw std::runtime_error("--aguardar acompanha --versao 2_01_02.");
    certificado.pAplicarCertificado(parser, *reinf);
    certificado.pAplicarServico(parser, *reinf);
    reinf->Configuracoes().Geral().SetTipoContribuinte(fContribuinteDaOpcao(parser.value(contribuinte)));
    if (parser.isSet(momento))
        reinf->pFixarAgora(fMomentoDaOpcao(parser.value(momento)));

    pLerEventosJson(parser.value(entrada), reinf->Eventos().ReinfEventos);
    reinf->AssinarEventos();
    if (assincrono)
        return fEnviarLoteAssincrono(*reinf, segundos);
    // A failed call raises; its result is the answer read below.
    static_cast<void>(reinf->Enviar());
    // Whatever the statuses inside it say: judging them is left to the reader of the JSON.
    const QJsonDocument json(fJsonRetEnvioLote(reinf->WebServices().EnvioLote.RetEnvioLote()));
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("enviar"),
     QStringLiteral("enviar --entrada EVENTOS.json (--pfx CERT.pfx --senha SENHA | --serie NUMERO --pin PIN "
                    "[--modulo ARQUIVO.so]) [--ambiente 1|2] [--servicos ARQUIVO.ini] [--ca ARQUIVO] "
                    "[--versao 1_03_00|1_03_02|2_01_02] [--aguardar SEGUNDOS] [--contribuinte juridica|orgao|fisica] "
                    "[--saida PASTA] [--schemas PASTA] [--tempo MS] [--momento AAAA-MM-DDTHH:MM:SS]"),
     fExecutar});

} // namespace
