/*
 * Turns the service's command line into an OpcoesServico. QCommandLineParser reads every option as
 * one that takes a value, then fLer copies each option that was given into the struct. Numbers are
 * checked against fixed ranges through fNumero and fault names through fFalha, and a certificate,
 * key and CA are required at the end. Every problem surfaces as std::invalid_argument with a short
 * reason, and fUso supplies the usage text to print with it. Options left out keep the struct's
 * defaults; schemas instead starts from a build-time default folder.
 */
#include "OpcoesServico.h"

#include <QCommandLineParser>
#include <QStringList>

#include <filesystem>
#include <map>
#include <stdexcept>

#ifndef CORVEX_SERVICO_SCHEMAS_PADRAO
// Empty unless the build defines the macro. Without --schemas the schema folder is then an empty
// string.
#define CORVEX_SERVICO_SCHEMAS_PADRAO ""
#endif

namespace ServicoReinf {

namespace {

// Each --falha name and its enum value. The table is built once, on the first call, as a
// function-local static.
const std::map<std::string, TFalha> &fNomesFalhas()
{
    static const std::map<std::string, TFalha> nomes{
        {"http500", TFalha::Http500},
        {"atraso", TFalha::Atraso},
        {"queda", TFalha::Queda},
        {"corpo-malformado", TFalha::CorpoMalformado},
        {"prefixo-desconhecido", TFalha::PrefixoDesconhecido},
        {"tls12", TFalha::Tls12},
        {"http422", TFalha::Http422},
        {"http423", TFalha::Http423},
        {"http429", TFalha::Http429},
        {"http504", TFalha::Http504},
        {"evento-ausente", TFalha::EventoAusente},
    };
    return nomes;
}

// Parses a whole decimal number within [minimo, maximo] and otherwise throws std::invalid_argument
// naming the option. Example: "12ab" stops std::stol at fim 2, which is not 4, so it is refused;
// "-1" for --porta fails n < 0.
long fNumero(const std::string &opcao, const std::string &valor, long minimo, long maximo)
{
    size_t fim = 0;
    long n = 0;
    try {
        n = std::stol(valor, &fim);
    } catch (const std::exception &) {
        fim = 0;
    }
    // valor.empty() is needed on its own: an empty value makes stol throw, fim becomes 0, which
    // equals the size 0, and n = 0 would otherwise pass.
    if (fim != valor.size() || valor.empty() || n < minimo || n > maximo)
        throw std::invalid_argument("valor inválido para " + opcao + ": " + valor);
    return n;
}

} // namespace

// Exact, case-sensitive match against the table's keys, so "HTTP500" is refused.
TFalha OpcoesServico::fFalha(const std::string &nome)
{
    const auto it = fNomesFalhas().find(nome);
    if (it == fNomesFalhas().end())
        throw std::invalid_argument("falha desconhecida: " + nome);
    return it->second;
}

// The --falha names listed here must match the keys of fNomesFalhas.
std::string OpcoesServico::fUso()
{
    return "uso: corvex-reinf-servico --certificados PASTA | --certificado CRT --chave KEY --ca CA\n"
           "       [--porta N] [--estado ARQUIVO] [--schemas PASTA] [--falha NOME[,NOME...]]\n"
           "       [--atraso-ms N] [--limite-corpo BYTES] [--processamento-ms N] [--vezes-falha N]\n"
           "       [--retry-after SEGUNDOS]\n"
           "  --certificados PASTA  servico.crt, servico.key e ca.crt da pasta (tools/certs/make-test-certs.sh)\n"
           "  --porta N             porta em 127.0.0.1 (0: escolhida pelo sistema; a porta usada é impressa)\n"
           "  --estado ARQUIVO      contribuintes, recibos e fechamentos mantidos entre execuções\n"
           "  --falha NOME          http500, atraso, queda, corpo-malformado, prefixo-desconhecido, tls12,\n"
           "                        http422, http423, http429, http504, evento-ausente (API REST do\n"
           "                        lote assíncrono; http500, http422, http429 e corpo-malformado\n"
           "                        também na consulta de recibos pela chave)\n"
           "  --atraso-ms N         espera da falha atraso (padrão 15000)\n"
           "  --processamento-ms N  tempo em que um lote assíncrono fica em processamento (padrão 2000)\n"
           "  --vezes-falha N       as falhas da API REST atingem só as N primeiras chamadas (0: todas)\n"
           "  --retry-after N       segundos do Retry-After das respostas 423 e 429 (padrão 1)\n";
}

OpcoesServico OpcoesServico::fLer(const std::vector<std::string> &argumentos)
{
    const auto texto = [](const QString &q) { return q.toStdString(); };
    QCommandLineParser leitor;
    // Makes "-porta" behave like "--porta" instead of being split into single-letter flags.
    leitor.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Every option takes a value, so an option with nothing after it makes parse fail.
    const auto opcao = [](const char *nome) {
        return QCommandLineOption(QString::fromLatin1(nome), QString(), QStringLiteral("VALOR"));
    };
    const QCommandLineOption porta = opcao("porta"), certificado = opcao("certificado"), chave = opcao("chave"),
                             ca = opcao("ca"), certificados = opcao("certificados"), schemas = opcao("schemas"),
                             estado = opcao("estado"), falha = opcao("falha"), atraso = opcao("atraso-ms"),
                             limite = opcao("limite-corpo"), processamento = opcao("processamento-ms"),
                             vezes = opcao("vezes-falha"), retryAfter = opcao("retry-after");
    leitor.addOptions({porta, certificado, chave, ca, certificados, schemas, estado, falha, atraso, limite, processamento,
                       vezes, retryAfter});
    // QCommandLineParser expects the program name first, and the argument list fLer receives
    // leaves it out.
    QStringList lista{QStringLiteral("corvex-reinf-servico")};
    for (const std::string &a : argumentos)
        lista << QString::fromStdString(a);
    if (!leitor.parse(lista)) {
        // Otherwise the one error left is a value missing after the last option.
        if (!leitor.unknownOptionNames().isEmpty())
            throw std::invalid_argument("opção desconhecida: --" + texto(leitor.unknownOptionNames().first()));
        // The last argument is the option whose value is missing: a list ending in "--porta" gives
        // "falta o valor de --porta".
        throw std::invalid_argument("falta o valor de " + (argumentos.empty() ? std::string() : argumentos.back()));
    }
    // Any bare word is refused as if it were an unknown option.
    if (!leitor.positionalArguments().isEmpty())
        throw std::invalid_argument("opção desconhecida: " + texto(leitor.positionalArguments().first()));
    const auto valor = [&](const QCommandLineOption &o) { return texto(leitor.value(o)); };

    OpcoesServico o;
    o.schemas = CORVEX_SERVICO_SCHEMAS_PADRAO;
    // --certificados fills all three paths first. --certificado, --chave and --ca are read after
    // it, so each of them overrides its path whatever the order on the command line.
    if (leitor.isSet(certificados)) {
        const std::filesystem::path p(valor(certificados));
        o.certificado = (p / "servico.crt").string();
        o.chave = (p / "servico.key").string();
        o.ca = (p / "ca.crt").string();
    }
    if (leitor.isSet(certificado))
        o.certificado = valor(certificado);
    if (leitor.isSet(chave))
        o.chave = valor(chave);
    if (leitor.isSet(ca))
        o.ca = valor(ca);
    if (leitor.isSet(schemas))
        o.schemas = valor(schemas);
    if (leitor.isSet(estado))
        o.estado = valor(estado);
    if (leitor.isSet(porta))
        o.porta = static_cast<int>(fNumero("--porta", valor(porta), 0, 65535));
    // --falha may repeat, and each value may list names separated by commas. Empty items and
    // "nenhuma" are skipped, and duplicates collapse in the set. Example: "--falha
    // http500,,nenhuma --falha http500" yields just {Http500}.
    for (const QString &lista : leitor.values(falha))
        for (const QString &nome : lista.split(QLatin1Char(',')))
            if (!nome.isEmpty() && nome != QLatin1String("nenhuma"))
                o.falhas.insert(fFalha(texto(nome)));
    if (leitor.isSet(atraso))
        o.atrasoMs = static_cast<int>(fNumero("--atraso-ms", valor(atraso), 0, 3600000));
    if (leitor.isSet(processamento))
        o.processamentoMs = static_cast<int>(fNumero("--processamento-ms", valor(processamento), 0, 3600000));
    if (leitor.isSet(vezes))
        o.vezesFalha = static_cast<int>(fNumero("--vezes-falha", valor(vezes), 0, 1000000));
    if (leitor.isSet(retryAfter))
        o.retryAfterSegundos = static_cast<int>(fNumero("--retry-after", valor(retryAfter), 0, 999999999));
    // 1L << 30 caps the body limit at 1 GiB; values under 1024 bytes are refused.
    if (leitor.isSet(limite))
        o.limiteCorpo = static_cast<size_t>(fNumero("--limite-corpo", valor(limite), 1024, 1L << 30));
    // Checked last, once --certificados and the three single options have all been applied.
    if (o.certificado.empty() || o.chave.empty() || o.ca.empty())
        throw std::invalid_argument("informe o certificado, a chave e a CA do serviço");
    return o;
}

} // namespace ServicoReinf
