#include "app/cli/ComandosCli.h"
#include "app/cli/LinhasEventoCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/OpcoesServicosCli.h"
#include "app/cli/SessaoBancoCli.h"

#include "common/StatusExportacao.h"
#include "export/controller/ExecucaoExportacao.h"
#include "export/controller/SelecaoLinhasExportacao.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/TabelasReinf.h"

#include <QJsonDocument>
#include <QSet>

namespace {

// The key of a staged row as text, to find a sent row among the rows read again.
QString fChaveTexto(const rExportacao &e)
{
    return QStringList{QString::number(e.Empre), e.Compe, e.Dtope.toString(Qt::ISODate), QString::number(e.Opera),
                       QString::number(e.Ambie), QString::number(e.Seque), QString::number(e.Codig),
                       QString::number(e.Filia), e.Proce.trimmed(), e.CpRes.trimmed(), e.Reabe.trimmed()}
        .join(QLatin1Char('|'));
}

// The rows sent now that ended in "Erro", each named on standard error; how many.
int fListarFalhas(const TConjuntoDados &linhas, int evento, const TArrExportacao &enviadas)
{
    QSet<QString> chaves;
    for (const rExportacao &e : enviadas)
        chaves.insert(fChaveTexto(e));
    const int iStatu = linhas.fIndice(fColunaStaging(QStringLiteral("Statu"), evento));
    const int iRespo = linhas.fIndice(fColunaStaging(QStringLiteral("Respo"), evento));
    int falhas = 0;
    for (qsizetype i = 0; i < linhas.fQuantidade() && iStatu >= 0; ++i) {
        if (linhas.fValor(i, iStatu).toInt() != int(TStatusExportacao::Erro))
            continue;
        const rExportacao e = SelecaoLinhasExportacao::fChaveDaLinha(linhas, i, evento);
        if (!chaves.contains(fChaveTexto(e)))
            continue;
        ++falhas;
        const QString codigo = iRespo >= 0 ? linhas.fValor(i, iRespo).toString().trimmed() : QString();
        pErro(QStringLiteral("Falhou: R-%1 da empresa %2, competência %3%4%5")
                  .arg(evento)
                  .arg(e.Empre)
                  .arg(e.Compe, e.Codig != 0 ? QStringLiteral(", participante %1").arg(e.Codig) : QString(),
                       codigo.isEmpty() ? QString() : QStringLiteral(" (resposta %1)").arg(codigo)));
    }
    return falhas;
}

// Sends the rows of the event that the export screen would send (ENVIO true, by its
// rule) with the company's certificate from the database, then prints the rows as
// they are now. Messages of the send go to standard error.
int fExecutar(const QStringList &argumentos)
{
    TSessaoBancoCli sessao;
    const OpcoesServicosCli servicos;
    QCommandLineParser parser;
    const QCommandLineOption evento = fOpcaoEvento();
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
    using ExecucaoExportacao::TAcao;
    const ExecucaoExportacao::rResultado envio =
        ExecucaoExportacao::fExecutarSelecao(controller, n, TAcao::Enviar, linhas);
    const TArrExportacao &enviadas = envio.Dados.aExportacao;
    if (enviadas.isEmpty()) {
        pErro(QStringLiteral("Nenhum registro a enviar do evento R-%1: os registros já foram enviados ou não há dados.")
                  .arg(n));
    } else {
        // The send told its own failure; a failed look-up before it is told the same way.
        if (envio.Sucesso && !enviado)
            pErro(ExecucaoExportacao::fMensagemFalha(TAcao::Enviar));
        enviado = envio.Sucesso && enviado;
    }
    const TConjuntoDados depois = fCarregarLinhasCli(controller, sessao, n);
    // Any batch or row that failed makes the run fail, not only the last one sent.
    const int falhas = fListarFalhas(depois, n, enviadas);
    const QJsonDocument json(fJsonLinhas(depois, n));
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return enviado && falhas == 0 ? 0 : 1;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("exportar"),
     QStringLiteral("exportar --banco ARQUIVO [--servidor HOST] --usuario NOME [--senha SENHA|-] --evento N "
                    "[--empresa C] [--competencia AAAAMM] [--servicos ARQUIVO.ini] [--ca ARQUIVO] "
                    "[--confirmar-producao] [--reenviar-aguardando]"),
     fExecutar});

} // namespace
