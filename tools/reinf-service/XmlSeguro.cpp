/*
 * Wraps libxml2 for parsing text received from outside and reading it by local name. fLerXml
 * refuses oversized, malformed, DOCTYPE-bearing or rootless documents and puts the reason in erro.
 * fCopiarComoDocumento and fSerializar convert between nodes, documents and text. The lookup
 * helpers turn a null node into an empty string or null, so calls can be chained without checks.
 */
#include "XmlSeguro.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <climits>

namespace ServicoReinf {

namespace {

std::string fAparar(std::string s)
{
    // Trims spaces, tabs and line ends from both sides; text made only of whitespace gives an
    // empty string.
    const auto inicio = s.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos)
        return {};
    const auto fim = s.find_last_not_of(" \t\r\n");
    return s.substr(inicio, fim - inicio + 1);
}

} // namespace

TDocXml fLerXml(std::string_view texto, std::string &erro)
{
    erro.clear();
    // xmlCtxtReadMemory takes its length as an int, so larger text could not be passed.
    if (texto.size() > static_cast<size_t>(INT_MAX)) {
        erro = "documento grande demais";
        return {};
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        erro = "sem memória para ler o documento";
        return {};
    }
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD nor XML_PARSE_HUGE: entities stay unexpanded,
    // nothing outside is loaded and the default limits hold.
    TDocXml doc(xmlCtxtReadMemory(ctxt, texto.data(), static_cast<int>(texto.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        // The error lives in the context, so it is read before the context is freed.
        const xmlError *e = xmlCtxtGetLastError(ctxt);
        erro = e && e->message ? fAparar(e->message) : std::string("documento XML mal formado");
        xmlFreeParserCtxt(ctxt);
        return {};
    }
    xmlFreeParserCtxt(ctxt);
    // Checked after parsing: a declared internal or external subset refuses the document even
    // though it parsed.
    if (doc->intSubset || doc->extSubset) {
        erro = "declaração DOCTYPE não é aceita";
        return {};
    }
    if (!xmlDocGetRootElement(doc.get())) {
        erro = "documento sem elemento raiz";
        return {};
    }
    return doc;
}

TDocXml fCopiarComoDocumento(const xmlNode *no)
{
    // Written out and read again: the text holds exactly the declarations the element
    // itself makes, as when it was signed on its own (a copy inside libxml2 would
    // declare its namespaces again under new prefixes, which changes the canonical form).
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf)
        return {};
    // Level 0 and format 0 add no indentation and no line breaks to the text.
    xmlNodeDump(buf, no->doc, const_cast<xmlNode *>(no), 0, 0);
    const std::string texto(reinterpret_cast<const char *>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    std::string erro;
    // A parse failure gives null, which is the case of a copy that cannot stand alone.
    return fLerXml(texto, erro);
}

std::string fSerializar(xmlDoc *doc)
{
    std::string saida;
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf)
        return saida;
    xmlSaveCtxtPtr salvar = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
    if (salvar) {
        xmlSaveDoc(salvar, doc);
        xmlSaveClose(salvar);
        saida.assign(reinterpret_cast<const char *>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    }
    xmlBufferFree(buf);
    // Drops the trailing line end that libxml2 writes after the root.
    while (!saida.empty() && (saida.back() == '\n' || saida.back() == '\r'))
        saida.pop_back();
    return saida;
}

std::vector<xmlNode *> fElementosFilhos(const xmlNode *pai)
{
    std::vector<xmlNode *> filhos;
    if (!pai)
        return filhos;
    // Text, comment and other non-element children are skipped.
    for (xmlNode *n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            filhos.push_back(n);
    return filhos;
}

std::string fNomeLocal(const xmlNode *no)
{
    return no && no->name ? std::string(reinterpret_cast<const char *>(no->name)) : std::string();
}

std::string fNamespace(const xmlNode *no)
{
    return no && no->ns && no->ns->href ? std::string(reinterpret_cast<const char *>(no->ns->href)) : std::string();
}

xmlNode *fFilho(const xmlNode *pai, std::string_view nome, const char *ns)
{
    for (xmlNode *n : fElementosFilhos(pai))
        if (fNomeLocal(n) == nome && (!ns || fNamespace(n) == ns))
            return n;
    return nullptr;
}

std::string fTexto(const xmlNode *no)
{
    if (!no)
        return {};
    xmlChar *c = xmlNodeGetContent(no);
    std::string s = c ? reinterpret_cast<const char *>(c) : "";
    xmlFree(c);
    return fAparar(std::move(s));
}

std::string fTextoDe(const xmlNode *raiz, std::string_view nome)
{
    if (!raiz)
        return {};
    for (xmlNode *n : fElementosFilhos(raiz)) {
        // A matching element returns at once, even when its text is empty. An empty result from
        // deeper down counts as not found, and the search goes on to the next sibling.
        if (fNomeLocal(n) == nome)
            return fTexto(n);
        std::string dentro = fTextoDe(n, nome);
        if (!dentro.empty())
            return dentro;
    }
    return {};
}

std::string fAtributo(const xmlNode *no, const char *nome)
{
    if (!no)
        return {};
    xmlChar *v = xmlGetProp(no, reinterpret_cast<const xmlChar *>(nome));
    std::string s = v ? reinterpret_cast<const char *>(v) : "";
    xmlFree(v);
    return s;
}

std::string fCortarUtf8(std::string texto, size_t maximo)
{
    if (texto.size() <= maximo)
        return texto;
    size_t fim = maximo;
    // Steps back over continuation bytes (10xxxxxx) until texto[fim] starts a character. Example:
    // "aé" is 61 C3 A9; with maximo 2, texto[2] is A9, so fim becomes 1 and only "a" is kept.
    while (fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80)
        --fim;
    texto.resize(fim);
    return texto;
}

std::string fEscapar(std::string_view texto)
{
    std::string s;
    s.reserve(texto.size());
    // Covers the five predefined XML entities, so the result is valid in element text and inside
    // either kind of attribute quote.
    for (char c : texto) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        case '\'': s += "&apos;"; break;
        default: s += c;
        }
    }
    return s;
}

} // namespace ServicoReinf
