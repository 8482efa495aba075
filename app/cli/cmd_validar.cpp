#include "app/cli/ComandosCli.h"
#include "app/cli/RegrasCli.h"

#include "reinf/regras/ValidadorRegras.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

namespace {

// Event documents bigger than this are not read: no batch comes near it.
constexpr qint64 TamanhoMaximo = 64LL * 1024 * 1024;

// Checks the layout's rules on each file (an event, signed or not, or a batch). Exit 0
// when no rule fails, 1 when one does, 2 when a file cannot be read or checked.
int fExecutar(const QStringList &argumentos)
{
    QCommandLineParser parser;
    const QCommandLineOption versao(QStringLiteral("versao"),
                                    QStringLiteral("Versão do leiaute exigida (1_03_02, 2_01_02 ou 2.1.2)"),
                                    QStringLiteral("VERSAO"));
    parser.addOption(versao);
    parser.addPositionalArgument(QStringLiteral("ARQUIVO.xml"), QStringLiteral("Documentos de eventos"));
    // The files are positional: parsed here, not by pAnalisarOpcoes, which refuses them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QCoreApplication::applicationName()} + argumentos)) {
        pErro(parser.errorText());
        return 2;
    }
    const QStringList arquivos = parser.positionalArguments();
    if (arquivos.isEmpty()) {
        pErro(QStringLiteral("Informe ao menos um arquivo XML."));
        return 2;
    }

    QJsonArray saida;
    bool falhou = false;
    bool ilegivel = false;
    for (const QString &arquivo : arquivos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            saida.append(RegrasCli::fErroJson(arquivo, QStringLiteral("Não foi possível ler o arquivo: ") + f.errorString()));
            ilegivel = true;
            continue;
        }
        if (f.size() > TamanhoMaximo) {
            saida.append(RegrasCli::fErroJson(arquivo, QStringLiteral("Arquivo grande demais para um documento de eventos.")));
            ilegivel = true;
            continue;
        }
        const ValidadorRegras::rLeitura leitura = ValidadorRegras::fValidar(f.readAll(), parser.value(versao));
        if (!leitura.Erro.isEmpty()) {
            saida.append(RegrasCli::fErroJson(arquivo, leitura.Erro));
            ilegivel = true;
            continue;
        }
        for (const rResultadoRegras &r : leitura.Eventos) {
            saida.append(RegrasCli::fResultadoJson(arquivo, r));
            falhou |= !r.Falhas.isEmpty();
        }
    }
    RegrasCli::pImprimir(saida);
    if (ilegivel)
        return 2;
    return falhou ? 1 : 0;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("validar"), QStringLiteral("validar [--versao 1_03_02|2_01_02] ARQUIVO.xml..."), fExecutar});

} // namespace
