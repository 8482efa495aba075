#include "CatalogoSchemas.h"

#include "XmlSeguro.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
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
    // Read as text and mended in memory (the official file stays as published), then
    // parsed with its own path as base, so its import of the signature schema is found.
    std::string texto;
    {
        std::ifstream f(arquivo, std::ios::binary);
        texto.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    texto = fCorrigirSchema(std::move(texto));
    xmlDocPtr doc = texto.empty() ? nullptr
                                  : xmlReadMemory(texto.data(), static_cast<int>(texto.size()), arquivo.c_str(), nullptr,
                                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSchemaParserCtxtPtr pctxt = doc ? xmlSchemaNewDocParserCtxt(doc) : nullptr;
    if (pctxt) {
        xmlSchemaSetParserStructuredErrors(pctxt, fColetarErroParser, &erros);
        c.schema = xmlSchemaParse(pctxt);
        xmlSchemaFreeParserCtxt(pctxt);
    }
    if (doc)
        xmlFreeDoc(doc);
    if (!c.schema)
        c.erro = "schema " + arquivo + " não pôde ser lido" + (erros.empty() ? std::string() : ": " + erros.front());
    return schemas.emplace(arquivo, std::move(c)).first->second;
}

} // namespace

std::string fCorrigirSchema(std::string texto)
{
    // Two return schemas of layout 2.1.2 (R-9005, R-9015, revision B) give nrRecArqBase an
    // empty minLength, which no schema processor compiles; later revisions say 0.
    static const std::string errado = "<xs:minLength value=\"\"/>";
    static const std::string certo = "<xs:minLength value=\"0\"/>";
    for (auto p = texto.find(errado); p != std::string::npos; p = texto.find(errado, p + certo.size()))
        texto.replace(p, errado.size(), certo);
    return texto;
}

namespace {

// A schema name: letters, then letters and digits ("evt4020PagtoBeneficiarioPJ"); nothing
// that could lead a file name out of the folder.
bool fNomeSchemaValido(const std::string &s)
{
    if (s.empty() || !((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z')))
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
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
    return fNomeSchemaValido(nome) ? nome : std::string();
}

std::string CatalogoSchemas::fArquivo(const std::string &ns) const
{
    const std::string nome = fNomeDoNamespace(ns);
    if (nome.empty())
        return {};
    // The 1.03 files of a few namespaces have other names; the 2.1.2 files are named after
    // the namespace itself.
    const auto &diferentes = fArquivosDiferentes();
    const auto it = diferentes.find(nome);
    // A newer official package of the same layout sits in a subfolder named from its date
    // ("2026-cnpj-alfanumerico"): the newest one holding the file wins, the top last.
    std::vector<std::filesystem::path> pastas;
    std::error_code ec;
    for (std::filesystem::directory_iterator d(FPasta, ec), fim; !ec && d != fim; d.increment(ec))
        if (d->is_directory(ec))
            pastas.push_back(d->path());
    std::sort(pastas.begin(), pastas.end(), std::greater<>());
    pastas.emplace_back(FPasta);
    for (const auto &pasta : pastas) {
        for (const std::string &base : {it == diferentes.end() ? nome : it->second, nome}) {
            std::filesystem::path p = pasta / (base + "-v" + fVersaoDoNamespace(ns) + ".xsd");
            if (std::filesystem::is_regular_file(p, ec))
                return p.string();
        }
    }
    return {};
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
