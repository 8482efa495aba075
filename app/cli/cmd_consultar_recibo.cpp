/*
 * Implements consultar-recibo. It builds a TChaveEventoReinf from the key options and validates it
 * by computing its path. It then configures a TCvxReinf from the certificate options and asks
 * TClienteReinfRest for the receipts. A failed answer goes to standard error with exit code 1. A
 * good one is printed as JSON, with the key path and the message added.
 */
#include "app/cli/ComandosCli.h"
#include "app/cli/OpcoesCertificadoCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/json/RetornoAssincronoJson.h"

#include "reinf/transmission/TClienteReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"

#include <QJsonDocument>

#include <memory>

namespace {

// The receipts of an event by its key (layout 2.1.2 receipt query): prints them as JSON.
int fExecutar(const QStringList &argumentos)
{
    const OpcoesCertificadoCli certificado;
    QCommandLineParser parser;
    // Keeps each option on one line: name and value name are read as Latin-1, the description as
    // UTF-8 because it holds accented text.
    const auto opcao = [](const char *nome, const char *descricao, const char *valor) {
        return QCommandLineOption(QString::fromLatin1(nome), QString::fromUtf8(descricao), QString::fromLatin1(valor));
    };
    const QCommandLineOption evento = opcao("evento", "Evento: R-1000, R-1070, R-2010, R-2020, R-2060, R-2098, R-2099 ...", "R-NNNN");
    const QCommandLineOption contribuinte = opcao("contribuinte", "CNPJ (ou sua raiz) ou CPF do contribuinte", "CNPJ");
    // A flag with no value; its presence alone sets InscricaoCompleta.
    const QCommandLineOption completa(QStringLiteral("inscricao-completa"),
                                      QStringLiteral("CNPJ completo (administração pública direta federal)"));
    const QCommandLineOption periodo = opcao("periodo", "Período de apuração", "AAAA-MM");
    const QCommandLineOption data = opcao("data", "Data de apuração (R-3010)", "AAAA-MM-DD");
    const QCommandLineOption tipoEstab = opcao("tipo-estabelecimento", "1 (CNPJ) ou 4 (CNO)", "1|4");
    const QCommandLineOption estab = opcao("estabelecimento", "Inscrição do estabelecimento (o prestador no R-2020)", "NUMERO");
    const QCommandLineOption prestador = opcao("prestador", "CNPJ do prestador (R-2010)", "CNPJ");
    const QCommandLineOption tipoTomador = opcao("tipo-tomador", "1 (CNPJ) ou 4 (CNO) do tomador (R-2020)", "1|4");
    const QCommandLineOption tomador = opcao("tomador", "Inscrição do tomador (R-2020)", "NUMERO");
    parser.addOptions({evento, contribuinte, completa, periodo, data, tipoEstab, estab, prestador, tipoTomador, tomador});
    parser.addOptions(certificado.Certificado());
    parser.addOptions(certificado.Servico());
    parser.addOptions(certificado.Envio());
    // Only --evento and --contribuinte are mandatory; which other fields an event needs is left to
    // the key's own check.
    pAnalisarOpcoes(parser, argumentos, {evento, contribuinte});

    TChaveEventoReinf chave;
    chave.Evento = parser.value(evento);
    QString numero = parser.value(contribuinte);
    // Punctuation is stripped, so "11.222.333/0001-81" becomes "11222333000181".
    numero.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    // Exactly 11 characters means a CPF (type 2); any other length, such as a full CNPJ of 14 or a
    // root of 8, is sent as type 1.
    chave.TpInsc = numero.size() == 11 ? QStringLiteral("2") : QStringLiteral("1");
    chave.NrInsc = numero;
    chave.InscricaoCompleta = parser.isSet(completa);
    chave.PerApur = parser.value(periodo);
    chave.DtApur = parser.value(data);
    // Both inscription types default to "1" when their option is absent.
    chave.TpInscEstab = parser.isSet(tipoEstab) ? parser.value(tipoEstab) : QStringLiteral("1");
    chave.NrInscEstab = parser.value(estab);
    chave.CnpjPrestador = parser.value(prestador);
    chave.TpInscTomador = parser.isSet(tipoTomador) ? parser.value(tipoTomador) : QStringLiteral("1");
    chave.NrInscTomador = parser.value(tomador);
    // Checked before anything is sent.
    (void)chave.fCaminho();

    // The send options come first, accepting versions up to layout 2, then the certificate and the
    // service endpoints.
    auto reinf = std::make_unique<TCvxReinf>();
    certificado.pAplicarEnvio(parser, *reinf, TVersoesCli::AteLeiaute2);
    certificado.pAplicarCertificado(parser, *reinf);
    certificado.pAplicarServico(parser, *reinf);
    TClienteReinfRest cliente(*reinf);
    // The REST client works through the configured TCvxReinf passed by reference, so reinf must
    // outlive cliente, as it does here.
    const TRespostaConsultaRecibo r = cliente.fConsultarRecibo(chave);
    // Failure is judged only by r.Ok; its message goes to standard error and nothing is printed on
    // standard output.
    if (!r.Ok) {
        pErro(r.Mensagem);
        return 1;
    }
    QJsonObject json = fJsonRetornoRecibos(r.Retorno);
    // The key's path is added so the reader of the JSON sees which query produced these receipts.
    json.insert(QStringLiteral("chave"), chave.fCaminho());
    json.insert(QStringLiteral("mensagem"), r.Mensagem);
    pSaida(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

// Registered during static initialization through fRegistrarComandoCli, with the usage line shown
// for the command.
const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("consultar-recibo"),
     QStringLiteral("consultar-recibo --evento R-NNNN --contribuinte CNPJ [--periodo AAAA-MM] [--data AAAA-MM-DD] "
                    "[--tipo-estabelecimento 1|4] [--estabelecimento NUMERO] [--prestador CNPJ] [--tipo-tomador 1|4] "
                    "[--tomador NUMERO] [--inscricao-completa] (--pfx CERT.pfx --senha SENHA | --serie NUMERO --pin PIN) "
                    "[--ambiente 1|2] [--servicos ARQUIVO.ini] [--ca ARQUIVO] [--tempo MS]"),
     fExecutar});

} // namespace
