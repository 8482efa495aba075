#include "app/cli/ComandosCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/SessaoBancoCli.h"

#include "common/IProgresso.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/DescricaoEventos.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The adding passes of the work context (every staged event in order, or the events
// named) on a database, logged in as a user of it; prints the rows each pass added.
int fExecutar(const QStringList &argumentos)
{
    TSessaoBancoCli sessao(false);
    QCommandLineParser parser;
    const QCommandLineOption evento = fOpcaoEvento();
    parser.addOptions(sessao.Opcoes());
    parser.addOption(evento);
    pAnalisarOpcoes(parser, argumentos, sessao.Obrigatorias());
    QList<int> eventos;
    for (const QString &valor : parser.values(evento))
        eventos << fEventoDaOpcao(valor);

    sessao.pIniciar(parser);
    // Without --evento, every event the layout in force sends.
    if (eventos.isEmpty())
        eventos = DescricaoEventos::fNumerosDoLeiaute(TBaseExportacaoController::fLeiauteAssincrono());
    IProgresso &progresso = fProgressoNulo();
    progresso.pMaximo(int(eventos.size()));
    TBaseAddDadosExportacaoDAO adicao;
    QJsonObject adicionados;
    for (const int n : eventos)
        adicionados.insert(QString::number(n), adicao.pAddDadoTab(progresso, n));
    const QJsonDocument json(QJsonObject{{QStringLiteral("adicionados"), adicionados}});
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("adicionar"),
     QStringLiteral("adicionar --banco ARQUIVO [--servidor HOST] --usuario NOME [--senha SENHA|-] "
                    "[--competencia AAAAMM] [--evento N]..."),
     fExecutar});

} // namespace
