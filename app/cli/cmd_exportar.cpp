#include "app/cli/ComandosCli.h"
#include "app/cli/LinhasEventoCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/OpcoesServicosCli.h"
#include "app/cli/SessaoBancoCli.h"

#include "export/controller/SelecaoLinhasExportacao.h"
#include "export/controller/TBaseExportacaoController.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QThread>
#include <QTime>

namespace {

// An event's identifier carries the second it is made in and a sequence that every run
// starts at 1: a run that follows another within one second would repeat its
// identifiers, and the tax authority refuses an identifier it has received. Waiting for
// the next second of the clock makes every identifier of an earlier run older.
void pAguardarProximoSegundo()
{
    const qint64 inicio = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == inicio)
        QThread::msleep(static_cast<unsigned long>(1001 - QTime::currentTime().msec()));
}

// Sends the rows of the event that the export screen would send (ENVIO true, by its
// rule) with the company's certificate from the database, then prints the rows as
// they are now. Messages of the send go to standard error.
int fExecutar(const QStringList &argumentos)
{
    TSessaoBancoCli sessao;
    const OpcoesServicosCli servicos;
    QCommandLineParser parser;
    const QCommandLineOption evento(QStringLiteral("evento"), QStringLiteral("Evento (1000, 1070, 2010, 2020, 2060, 2099)"),
                                    QStringLiteral("N"));
    const QCommandLineOption confirmar(QStringLiteral("confirmar-producao"),
                                       QStringLiteral("Envia no ambiente oficial (produção)"));
    const QCommandLineOption reenviar(
        QStringLiteral("reenviar-aguardando"),
        QStringLiteral("Antes do envio, procura pela chave do evento os registros que aguardam uma resposta que não "
                       "veio (o lote pode ter sido recebido): grava o recibo dos encontrados e libera para envio os "
                       "que a Receita Federal não tem"));
    parser.addOptions(sessao.Opcoes());
    parser.addOptions(servicos.Opcoes());
    parser.addOptions({evento, confirmar, reenviar});
    pAnalisarOpcoes(parser, argumentos, sessao.Obrigatorias() << evento);
    const int n = fEventoDaOpcao(parser.value(evento));

    sessao.pIniciar(parser);
    TBaseExportacaoController controller;
    servicos.pAplicar(parser, controller);
    const TConjuntoDados carregados = fCarregarLinhasCli(controller, sessao, n);
    // The screen asks before sending to the tax authority's official environment.
    if (TSessaoBancoCli::fAmbiente() == 1 && !parser.isSet(confirmar)) {
        pErro(QStringLiteral("Você deseja realmente enviar os dados no ambiente oficial? "
                             "Nada foi enviado: informe --confirmar-producao para enviar."));
        return 1;
    }

    bool enviado = true;
    TConjuntoDados linhas = carregados;
    if (parser.isSet(reenviar)) {
        // The rows waiting without an answer are looked up first: nothing the tax
        // authority may already have goes out as a new event.
        rDadosSoap aguardando;
        for (qsizetype i = 0; i < carregados.fQuantidade(); ++i)
            aguardando.aExportacao << SelecaoLinhasExportacao::fChaveDaLinha(carregados, i, n);
        enviado = controller.fLiberarAguardandoParaReenvio(n, aguardando);
        linhas = fCarregarLinhasCli(controller, sessao, n);
    }
    rDadosSoap dados;
    dados.aExportacao = SelecaoLinhasExportacao::fLinhasParaEnviar(linhas, n);
    if (dados.aExportacao.isEmpty()) {
        pErro(QStringLiteral("Nenhum registro a enviar do evento R-%1: os registros já foram enviados ou não há dados.")
                  .arg(n));
    } else {
        TBaseExportacaoController::LimparDocsPasta();
        pAguardarProximoSegundo();
        enviado = controller.fExportarDados(n, dados) && enviado;
        if (!enviado)
            pErro(QStringLiteral("Error ao enviar !"));
    }
    const QJsonDocument json(fJsonLinhas(fCarregarLinhasCli(controller, sessao, n), n));
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return enviado ? 0 : 1;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("exportar"),
     QStringLiteral("exportar --banco ARQUIVO [--servidor HOST] --usuario NOME [--senha SENHA|-] --evento N "
                    "[--empresa C] [--competencia AAAAMM] [--servicos ARQUIVO.ini] [--ca ARQUIVO] "
                    "[--confirmar-producao] [--reenviar-aguardando]"),
     fExecutar});

} // namespace
