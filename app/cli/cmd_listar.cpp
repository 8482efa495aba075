/*
 * Implements `listar`: it starts a database session from the options, loads the staged rows of one
 * event number through the export controller and prints them as indented JSON. Options and the
 * event number are checked before pIniciar, so a missing or invalid `--evento` fails before any
 * connection is made.
 */
#include "app/cli/ComandosCli.h"
#include "app/cli/LinhasEventoCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/SessaoBancoCli.h"

#include "export/controller/TBaseExportacaoController.h"

#include <QJsonDocument>

namespace {

// The staged rows of an event as the export screen loads them, as JSON.
int fExecutar(const QStringList &argumentos)
{
    TSessaoBancoCli sessao;
    QCommandLineParser parser;
    const QCommandLineOption evento = fOpcaoEvento();
    parser.addOptions(sessao.Opcoes());
    parser.addOption(evento);
    pAnalisarOpcoes(parser, argumentos, sessao.Obrigatorias() << evento);
    const int n = fEventoDaOpcao(parser.value(evento));

    sessao.pIniciar(parser);
    TBaseExportacaoController controller;
    const QJsonDocument json(fJsonLinhas(fCarregarLinhasCli(controller, sessao, n), n));
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("listar"),
     QStringLiteral("listar --banco ARQUIVO [--servidor HOST] --usuario NOME [--senha SENHA|-] --evento N "
                    "[--empresa C] [--competencia AAAAMM]"),
     fExecutar});

} // namespace
