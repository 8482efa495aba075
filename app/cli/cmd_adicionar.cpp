#include "app/cli/ComandosCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/SessaoBancoCli.h"

#include "common/IProgresso.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The adding passes of the work context (all six in order, or the events named) on a
// database, logged in as a user of it; prints the rows each pass added.
int fExecutar(const QStringList &argumentos)
{
    TSessaoBancoCli sessao(false);
    QCommandLineParser parser;
    const QCommandLineOption evento(QStringLiteral("evento"), QStringLiteral("Evento (1000, 1070, 2010, 2020, 2060, 2099)"),
                                    QStringLiteral("N"));
    parser.addOptions(sessao.Opcoes());
    parser.addOption(evento);
    pAnalisarOpcoes(parser, argumentos, sessao.Obrigatorias());
    QList<int> eventos;
    for (const QString &valor : parser.values(evento))
        eventos << fEventoDaOpcao(valor);
    if (eventos.isEmpty())
        eventos = {1000, 1070, 2010, 2020, 2060, 2099};

    sessao.pIniciar(parser);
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
