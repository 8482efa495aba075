#include "OpcoesServico.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#ifndef CORVEX_SERVICO_SCHEMAS_PADRAO
#define CORVEX_SERVICO_SCHEMAS_PADRAO ""
#endif

namespace ServicoReinf {

namespace {

const std::map<std::string, TFalha> &fNomesFalhas()
{
    static const std::map<std::string, TFalha> nomes{
        {"http500", TFalha::Http500},
        {"atraso", TFalha::Atraso},
        {"queda", TFalha::Queda},
        {"corpo-malformado", TFalha::CorpoMalformado},
        {"prefixo-desconhecido", TFalha::PrefixoDesconhecido},
        {"tls12", TFalha::Tls12},
    };
    return nomes;
}

long fNumero(const std::string &opcao, const std::string &valor, long minimo, long maximo)
{
    size_t fim = 0;
    long n = 0;
    try {
        n = std::stol(valor, &fim);
    } catch (const std::exception &) {
        fim = 0;
    }
    if (fim != valor.size() || valor.empty() || n < minimo || n > maximo)
        throw std::invalid_argument("valor inválido para " + opcao + ": " + valor);
    return n;
}

} // namespace

TFalha OpcoesServico::fFalha(const std::string &nome)
{
    const auto it = fNomesFalhas().find(nome);
    if (it == fNomesFalhas().end())
        throw std::invalid_argument("falha desconhecida: " + nome);
    return it->second;
}

std::string OpcoesServico::fUso()
{
    return "uso: corvex-reinf-servico --certificados PASTA | --certificado CRT --chave KEY --ca CA\n"
           "       [--porta N] [--estado ARQUIVO] [--schemas PASTA] [--falha NOME[,NOME...]]\n"
           "       [--atraso-ms N] [--limite-corpo BYTES]\n"
           "  --certificados PASTA  servico.crt, servico.key e ca.crt da pasta (tools/certs/make-test-certs.sh)\n"
           "  --porta N             porta em 127.0.0.1 (0: escolhida pelo sistema; a porta usada é impressa)\n"
           "  --estado ARQUIVO      contribuintes, recibos e fechamentos mantidos entre execuções\n"
           "  --falha NOME          http500, atraso, queda, corpo-malformado, prefixo-desconhecido, tls12\n"
           "  --atraso-ms N         espera da falha atraso (padrão 15000)\n";
}

OpcoesServico OpcoesServico::fLer(const std::vector<std::string> &argumentos)
{
    OpcoesServico o;
    o.schemas = CORVEX_SERVICO_SCHEMAS_PADRAO;
    for (size_t i = 0; i < argumentos.size(); ++i) {
        const std::string &opcao = argumentos[i];
        if (i + 1 >= argumentos.size())
            throw std::invalid_argument("falta o valor de " + opcao);
        const std::string valor = argumentos[++i];
        if (opcao == "--porta")
            o.porta = static_cast<int>(fNumero(opcao, valor, 0, 65535));
        else if (opcao == "--certificado")
            o.certificado = valor;
        else if (opcao == "--chave")
            o.chave = valor;
        else if (opcao == "--ca")
            o.ca = valor;
        else if (opcao == "--certificados") {
            const std::filesystem::path p(valor);
            o.certificado = (p / "servico.crt").string();
            o.chave = (p / "servico.key").string();
            o.ca = (p / "ca.crt").string();
        } else if (opcao == "--schemas")
            o.schemas = valor;
        else if (opcao == "--estado")
            o.estado = valor;
        else if (opcao == "--falha") {
            size_t inicio = 0;
            while (inicio <= valor.size()) {
                const size_t virgula = valor.find(',', inicio);
                const std::string nome = valor.substr(inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio);
                if (!nome.empty() && nome != "nenhuma")
                    o.falhas.insert(fFalha(nome));
                if (virgula == std::string::npos)
                    break;
                inicio = virgula + 1;
            }
        } else if (opcao == "--atraso-ms")
            o.atrasoMs = static_cast<int>(fNumero(opcao, valor, 0, 3600000));
        else if (opcao == "--limite-corpo")
            o.limiteCorpo = static_cast<size_t>(fNumero(opcao, valor, 1024, 1L << 30));
        else
            throw std::invalid_argument("opção desconhecida: " + opcao);
    }
    if (o.certificado.empty() || o.chave.empty() || o.ca.empty())
        throw std::invalid_argument("informe o certificado, a chave e a CA do serviço");
    return o;
}

} // namespace ServicoReinf
