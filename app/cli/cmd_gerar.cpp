/*
 * Implements the `gerar` command. It turns the options into the engine's configuration and loads
 * the JSON input into the event container. Unless `--sem-regras` is given, it checks the layout's
 * rules on each assembled document. It then signs the documents, refuses repeated identifiers,
 * saves them and prints one line per saved file. `fFalhamRegras` and the final output loop both
 * walk `fColecoes()` and then each collection's items, so their running counters refer to the same
 * document. The command is registered while the program's static objects are being initialized.
 */
#include "app/cli/ComandosCli.h"
#include "app/json/EntradaEventosJson.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/RegrasCli.h"

#include "reinf/regras/ValidadorRegras.h"

#include "reinf/transmission/TCvxReinf.h"

#include <QDir>

#include <memory>

namespace {

// The layout's rules on each document before it is signed; prints the failures as
// `validar` does and tells whether any rule failed.
bool fFalhamRegras(TReinfEventos &eventos, const QString &versao)
{
    QJsonArray saida;
    bool falhou = false;
    // n runs across all collections, not per collection, so names follow the whole input. For
    // example, two items in the first collection and one in the second give eventos[0], eventos[1]
    // and eventos[2].
    int n = 0;
    for (TReinfColecaoBase *colecao : eventos.fColecoes())
        for (int j = 0; j < colecao->Count(); ++j, ++n) {
            TReinfEvento &evento = colecao->Item(j).Evento();
            const ValidadorRegras::rLeitura leitura = ValidadorRegras::fValidar(evento.fMontarDocumento().toUtf8(), versao);
            const QString nome = QStringLiteral("eventos[%1]").arg(n);
            // A document that cannot be read counts as a failure, but any results it did return
            // are still examined below.
            if (!leitura.Erro.isEmpty()) {
                saida.append(RegrasCli::fErroJson(nome, leitura.Erro));
                falhou = true;
            }
            for (const rResultadoRegras &r : leitura.Eventos) {
                // Only results that have failures are added, so documents that pass leave no trace
                // in the output.
                if (r.Falhas.isEmpty())
                    continue;
                saida.append(RegrasCli::fResultadoJson(nome, r));
                falhou = true;
            }
        }
    // Nothing is printed when every rule passes, so a successful run's standard output holds only
    // the path lines printed at the end.
    if (falhou)
        RegrasCli::pImprimir(saida);
    return falhou;
}

// Fills one document per entry of the input, then generates, signs, checks and saves
// them in the container's order; prints "path Id" per document.
int fExecutar(const QStringList &argumentos)
{
    QCommandLineParser parser;
    const QCommandLineOption entrada(QStringLiteral("entrada"), QStringLiteral("Eventos em JSON"),
                                     QStringLiteral("EVENTOS.json"));
    const QCommandLineOption pfx(QStringLiteral("pfx"), QStringLiteral("Certificado A1 (PKCS#12)"),
                                 QStringLiteral("CERT.pfx"));
    const QCommandLineOption senha(QStringLiteral("senha"),
                                   QStringLiteral("Senha do PKCS#12 (\"-\": lida da entrada padrão)"),
                                   QStringLiteral("SENHA"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Pasta dos documentos"),
                                   QStringLiteral("PASTA"));
    const QCommandLineOption versao(QStringLiteral("versao"), QStringLiteral("1_03_00, 1_03_02 ou 2_01_02"),
                                    QStringLiteral("VERSAO"), QStringLiteral("1_03_02"));
    const QCommandLineOption contribuinte(QStringLiteral("contribuinte"), QStringLiteral("juridica, orgao ou fisica"),
                                          QStringLiteral("TIPO"), QStringLiteral("juridica"));
    const QCommandLineOption schemas(QStringLiteral("schemas"), QStringLiteral("Pasta dos schemas"),
                                     QStringLiteral("PASTA"));
    const QCommandLineOption momento(QStringLiteral("momento"),
                                     QStringLiteral("Data e hora dos identificadores"),
                                     QStringLiteral("AAAA-MM-DDTHH:MM:SS"));
    const QCommandLineOption semRegras(QStringLiteral("sem-regras"),
                                       QStringLiteral("Não conferir as regras do leiaute antes de assinar"));
    parser.addOptions({entrada, pfx, senha, saida, versao, contribuinte, schemas, momento, semRegras});
    // Only entrada, pfx and saida are required; versao and contribuinte fall back to 1_03_02 and
    // juridica.
    pAnalisarOpcoes(parser, argumentos, {entrada, pfx, saida});

    // conf and eventos below are references into this object, so it must stay alive for the whole
    // command.
    auto reinf = std::make_unique<TCvxReinf>();
    TConfiguracoesReinf &conf = reinf->Configuracoes();
    // An A1 file: OpenSSL for the key, xmlsec for the signatures and the schema check.
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    // Saved here only after every document was generated and their identifiers checked.
    conf.Geral().SetSalvar(false);
    conf.Geral().SetVersaoDF(fVersaoDaOpcao(parser.value(versao), TVersoesCli::AteLeiaute2));
    conf.Geral().SetTipoContribuinte(fContribuinteDaOpcao(parser.value(contribuinte)));
    conf.Arquivos().SetPathSchemas(parser.isSet(schemas) ? parser.value(schemas) : fPastaSchemasInstalada());
    conf.Arquivos().SetPathSalvar(QDir(parser.value(saida)).absolutePath());
    conf.Certificados().SetArquivoPFX(parser.value(pfx));
    conf.Certificados().SetSenha(fSenhaDaOpcao(parser, senha));
    // With `--momento`, the given moment is handed to the engine through pFixarAgora; without it,
    // the engine is left as it is.
    if (parser.isSet(momento))
        reinf->pFixarAgora(fMomentoDaOpcao(parser.value(momento)));

    TEventos &eventos = reinf->Eventos();
    pLerEventosJson(parser.value(entrada), eventos.ReinfEventos);
    // A document that breaks the layout's rules is not signed nor saved.
    if (!parser.isSet(semRegras) && fFalhamRegras(eventos.ReinfEventos, fVersaoReinfParaStr(reinf->fVersaoDF())))
        return 1;
    // The order is sign, then refuse repeated Ids, then save. Because saving was turned off in the
    // configuration, nothing reaches the folder before SaveToFiles.
    reinf->AssinarEventos();
    pRecusarIdsRepetidos(eventos.ReinfEventos);
    eventos.SaveToFiles();

    // The saved files follow the container's order, like the collections walked here.
    int i = 0;
    // Gerados is indexed by the same running count i. This relies on SaveToFiles having produced
    // one entry per document, in this same collection order.
    for (TReinfColecaoBase *colecao : eventos.ReinfEventos.fColecoes())
        for (int j = 0; j < colecao->Count(); ++j, ++i)
            pSaida(eventos.Gerados[i].PathNome + QStringLiteral(".xml ") + colecao->Item(j).Evento().Id);
    return 0;
}

// The value itself is never read; initializing it is what adds the command to the list that main
// searches.
const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("gerar"),
     QStringLiteral("gerar --entrada EVENTOS.json --pfx CERT.pfx --senha SENHA --saida PASTA "
                    "[--versao 1_03_00|1_03_02|2_01_02] [--contribuinte juridica|orgao|fisica] [--schemas PASTA] "
                    "[--momento AAAA-MM-DDTHH:MM:SS] [--sem-regras]"),
     fExecutar});

} // namespace
