/*
 * Builds the JSON the rules commands print. Each checked file becomes an object with its event,
 * id, version and failures, or with an error. pImprimir wraps the list as {"arquivos": [...]} and
 * writes it to standard output.
 */
#include "app/cli/RegrasCli.h"

#include "app/cli/ComandosCli.h"

#include <QJsonDocument>

namespace RegrasCli {

QJsonObject fResultadoJson(const QString &arquivo, const rResultadoRegras &resultado)
{
    QJsonArray falhas;
    // Failures keep the order of resultado.Falhas, and an empty list still gives "falhas": [].
    for (const rFalhaRegra &f : resultado.Falhas)
        falhas.append(QJsonObject{{QStringLiteral("campo"), f.Campo},
                                  {QStringLiteral("regra"), f.Regra},
                                  {QStringLiteral("mensagem"), f.Mensagem}});
    return {{QStringLiteral("arquivo"), arquivo},
            {QStringLiteral("evento"), resultado.Evento},
            {QStringLiteral("id"), resultado.Id},
            {QStringLiteral("versao"), resultado.Versao},
            {QStringLiteral("falhas"), falhas}};
}

QJsonObject fErroJson(const QString &arquivo, const QString &erro)
{
    return {{QStringLiteral("arquivo"), arquivo}, {QStringLiteral("erro"), erro}};
}

void pImprimir(const QJsonArray &arquivos)
{
    // The indented document is trimmed of the final newline that toJson adds, since pSaida adds
    // its own.
    pSaida(QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("arquivos"), arquivos}}).toJson(QJsonDocument::Indented)).trimmed());
}

} // namespace RegrasCli
