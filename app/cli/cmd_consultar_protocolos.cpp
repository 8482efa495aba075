/*
 * Implements consultar-protocolos. It opens a database session and applies the service options to
 * an export controller. It then runs the Consultar action on the event's loaded rows and prints
 * those rows reloaded afterwards.
 */
#include "app/cli/ComandosCli.h"
#include "app/cli/LinhasEventoCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/OpcoesServicosCli.h"
#include "app/cli/SessaoBancoCli.h"

#include "export/controller/ExecucaoExportacao.h"
#include "export/controller/TBaseExportacaoController.h"

#include <QJsonDocument>

namespace {

// Queries each distinct protocol of the event's rows (the closing's query of the
// export screen), then prints the rows as they are now.
int fExecutar(const QStringList &argumentos)
{
    TSessaoBancoCli sessao;
    const OpcoesServicosCli servicos;
    QCommandLineParser parser;
    const QCommandLineOption evento = fOpcaoEvento();
    parser.addOptions(sessao.Opcoes());
    parser.addOptions(servicos.Opcoes());
    parser.addOption(evento);
    // --evento is required on top of the session's own mandatory options.
    pAnalisarOpcoes(parser, argumentos, sessao.Obrigatorias() << evento);
    // The event is checked before pIniciar, so a bad number fails without connecting.
    const int n = fEventoDaOpcao(parser.value(evento));

    sessao.pIniciar(parser);
    TBaseExportacaoController controller;
    servicos.pAplicar(parser, controller);
    const bool consultado = ExecucaoExportacao::fExecutarSelecao(controller, n, ExecucaoExportacao::TAcao::Consultar,
                                                                 fCarregarLinhasCli(controller, sessao, n))
                                .Sucesso;
    // The rows are read again after the query so the JSON shows the statuses it wrote; they are
    // printed even when the query failed, and the exit code is then 1.
    const QJsonDocument json(fJsonLinhas(fCarregarLinhasCli(controller, sessao, n), n));
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return consultado ? 0 : 1;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("consultar-protocolos"),
     QStringLiteral("consultar-protocolos --banco ARQUIVO [--servidor HOST] --usuario NOME [--senha SENHA|-] "
                    "--evento N [--empresa C] [--competencia AAAAMM] [--servicos ARQUIVO.ini] [--ca ARQUIVO]"),
     fExecutar});

} // namespace
