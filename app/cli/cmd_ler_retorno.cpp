/*
 * Implements `ler-retorno`, which reads a saved answer file and prints it as indented JSON. The
 * answer is either that of a batch submission or that of a query, and exactly one of the two
 * options must be given. Both paths load the text into the reader and throw with the reader's text
 * when it reports a refusal. They then call LerXml and print through fImprimir. The query path
 * first also requires an evtTotalContrib element somewhere in the file.
 */
#include "app/cli/ComandosCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/json/RetornoJson.h"

#include "reinf/documents/TRetConsulta.h"
#include "reinf/documents/TRetEnvioLote.h"

#include <QFile>
#include <QJsonDocument>

#include <memory>
#include <stdexcept>

namespace {

QString fLerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    // A file that cannot be opened becomes an exception carrying the path and Qt's reason; main
    // prints it and exits with 1.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                     .arg(caminho, arquivo.errorString()).toStdString());
    // The bytes are always decoded as UTF-8, whatever encoding the XML declares.
    return QString::fromUtf8(arquivo.readAll());
}

// Prints what was read even when the reading failed part way, so the user sees where
// it stopped; the exit status tells the two apart.
int fImprimir(const QJsonObject &objeto, bool lido, const QString &caminho)
{
    pSaida(QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Indented)).trimmed());
    if (lido)
        return 0;
    pErro(QStringLiteral("O retorno em %1 não pôde ser lido por completo.").arg(caminho));
    return 1;
}

int fExecutar(const QStringList &argumentos)
{
    QCommandLineParser parser;
    const QCommandLineOption lote(QStringLiteral("lote"), QStringLiteral("Retorno do envio de um lote"),
                                  QStringLiteral("ARQUIVO"));
    const QCommandLineOption consulta(QStringLiteral("consulta"), QStringLiteral("Retorno de uma consulta"),
                                      QStringLiteral("ARQUIVO"));
    parser.addOption(lote);
    parser.addOption(consulta);
    pAnalisarOpcoes(parser, argumentos, {});
    // Both options given, or neither, give equal results here, so both cases are rejected with the
    // same message.
    if (parser.isSet(lote) == parser.isSet(consulta))
        throw std::runtime_error("Informe --lote ARQUIVO ou --consulta ARQUIVO.");

    if (parser.isSet(lote)) {
        const QString caminho = parser.value(lote);
        auto ret = std::make_unique<TRetEnvioLote>();
        ret->Leitor.CarregarArquivo(fLerArquivo(caminho));
        // A refusal stops the command before LerXml runs, so nothing is printed on standard
        // output.
        if (!ret->Leitor.Recusa().isEmpty())
            throw std::runtime_error(ret->Leitor.Recusa().toStdString());
        // When lido is false, the partly filled JSON is still printed, and the exit status is 1.
        const bool lido = ret->LerXml();
        return fImprimir(fJsonRetEnvioLote(*ret), lido, caminho);
    }
    const QString caminho = parser.value(consulta);
    auto ret = std::make_unique<TRetConsulta>();
    ret->Leitor.CarregarArquivo(fLerArquivo(caminho));
    if (!ret->Leitor.Recusa().isEmpty())
        throw std::runtime_error(ret->Leitor.Recusa().toStdString());
    // The query reader takes an answer without totals as read: a file without the
    // answer's element at all is not an answer.
    ret->Leitor.Grupo = ret->Leitor.Arquivo;
    // The search runs over the whole file, because Grupo was just set to Arquivo; an empty result
    // means the element is absent.
    if (ret->Leitor.rExtrai(1, QStringLiteral("evtTotalContrib")).isEmpty()) {
        pErro(QStringLiteral("O arquivo %1 não contém o retorno de uma consulta.").arg(caminho));
        return 1;
    }
    const bool lido = ret->LerXml();
    return fImprimir(fJsonRetConsulta(*ret), lido, caminho);
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("ler-retorno"), QStringLiteral("ler-retorno --lote ARQUIVO | --consulta ARQUIVO"), fExecutar});

} // namespace
