#include "CatalogoSchemas.h"

#include "XmlSeguro.h"

#include <libxml/xmlschemas.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace ServicoReinf {

namespace {

constexpr std::string_view RaizNamespaces = "http://www.reinf.esocial.gov.br/schemas/";

// Namespaces whose schema file has another name.
const std::map<std::string, std::string> &fArquivosDiferentes()
{
    static const std::map<std::string, std::string> tabela{
        {"envioLoteEventos", "EnvioLoteEventos"},
        {"evtTotal", "retornoTotalizadorEvento"},
        {"evtTotalContrib", "retornoTotalizadorContribuinte"},
    };
    return tabela;
}

struct TSchemaCompilado
{
    xmlSchemaPtr schema = nullptr;
    std::string erro;
};

std::mutex &fTravaSchemas()
{
    static std::mutex m;
    return m;
}

// Compiled schemas of the process, kept to its end.
std::map<std::string, TSchemaCompilado> &fSchemas()
{
    static std::map<std::string, TSchemaCompilado> m;
    return m;
}

void fColetarErro(void *dados, const xmlError *e)
{
    auto *erros = static_cast<std::vector<std::string> *>(dados);
    if (!e || !e->message || erros->size() >= 5)
        return;
    std::string m = e->message;
    while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
        m.pop_back();
    erros->push_back(m);
}

void fColetarErroParser(void *dados, xmlErrorPtr e) { fColetarErro(dados, e); }

const TSchemaCompilado &fCompilar(const std::string &arquivo)
{
    std::lock_guard trava(fTravaSchemas());
    auto &schemas = fSchemas();
    auto it = schemas.find(arquivo);
    if (it != schemas.end())
        return it->second;
    TSchemaCompilado c;
    std::vector<std::string> erros;
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(arquivo.c_str());
    if (pctxt) {
        xmlSchemaSetParserStructuredErrors(pctxt, fColetarErroParser, &erros);
        c.schema = xmlSchemaParse(pctxt);
        xmlSchemaFreeParserCtxt(pctxt);
    }
    if (!c.schema)
        c.erro = "schema " + arquivo + " não pôde ser lido" + (erros.empty() ? std::string() : ": " + erros.front());
    return schemas.emplace(arquivo, std::move(c)).first->second;
}

bool fSoLetras(const std::string &s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

} // namespace

CatalogoSchemas::CatalogoSchemas(std::string pasta) : FPasta(std::move(pasta)) {}

std::string CatalogoSchemas::fVersaoDoNamespace(const std::string &ns)
{
    if (ns.rfind(RaizNamespaces, 0) != 0)
        return {};
    const auto barra = ns.rfind("/v");
    if (barra == std::string::npos || barra < RaizNamespaces.size())
        return {};
    const std::string versao = ns.substr(barra + 2);
    if (versao.size() != 7 || versao[1] != '_' || versao[4] != '_')
        return {};
    for (size_t i : {0, 2, 3, 5, 6})
        if (versao[i] < '0' || versao[i] > '9')
            return {};
    return versao;
}

std::string CatalogoSchemas::fNomeDoNamespace(const std::string &ns)
{
    if (fVersaoDoNamespace(ns).empty())
        return {};
    const auto barra = ns.rfind("/v");
    std::string nome = ns.substr(RaizNamespaces.size(), barra - RaizNamespaces.size());
    return fSoLetras(nome) ? nome : std::string();
}

std::string CatalogoSchemas::fArquivo(const std::string &ns) const
{
    const std::string nome = fNomeDoNamespace(ns);
    if (nome.empty())
        return {};
    const auto &diferentes = fArquivosDiferentes();
    const auto it = diferentes.find(nome);
    const std::string base = it == diferentes.end() ? nome : it->second;
    std::filesystem::path p = std::filesystem::path(FPasta) / (base + "-v" + fVersaoDoNamespace(ns) + ".xsd");
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
}

bool CatalogoSchemas::fConhece(const std::string &ns) const { return !fArquivo(ns).empty(); }

bool CatalogoSchemas::fValidar(xmlNode *elemento, std::string &erro) const
{
    erro.clear();
    const std::string ns = fNamespace(elemento);
    const std::string arquivo = fArquivo(ns);
    if (arquivo.empty()) {
        erro = "namespace sem schema conhecido: " + (ns.empty() ? std::string("(nenhum)") : ns);
        return false;
    }
    const TSchemaCompilado &c = fCompilar(arquivo);
    if (!c.schema) {
        erro = c.erro;
        return false;
    }
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(c.schema);
    if (!vctxt) {
        erro = "sem memória para validar";
        return false;
    }
    std::vector<std::string> erros;
    xmlSchemaSetValidStructuredErrors(vctxt, fColetarErroParser, &erros);
    const int r = xmlSchemaValidateOneElement(vctxt, elemento);
    xmlSchemaFreeValidCtxt(vctxt);
    if (r == 0)
        return true;
    for (const auto &e : erros)
        erro += (erro.empty() ? "" : "; ") + e;
    if (erro.empty())
        erro = "documento não é válido pelo schema";
    return false;
}

} // namespace ServicoReinf
