#pragma once

#include "reinf/regras/rFalhaRegra.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The layout's rules as the command line prints them: {"arquivos": [{"arquivo", "evento",
// "falhas": [{"campo", "regra", "mensagem"}]}]}, an unreadable file as {"arquivo", "erro"}.
namespace RegrasCli {

[[nodiscard]] QJsonObject fResultadoJson(const QString &arquivo, const rResultadoRegras &resultado);
[[nodiscard]] QJsonObject fErroJson(const QString &arquivo, const QString &erro);
// Prints {"arquivos": ...} on standard output.
void pImprimir(const QJsonArray &arquivos);

} // namespace RegrasCli
