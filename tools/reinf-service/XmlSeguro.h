#pragma once

// libxml2 for the service's own modules: documents that came from the network are
// parsed here only, and the helpers read elements by namespace and local name.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ServicoReinf {

struct TLiberarDoc
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using TDocXml = std::unique_ptr<xmlDoc, TLiberarDoc>;

// Parses a text received from outside. Nothing is fetched (no network, no external
// entity), a document that declares a DTD is refused, so no entity is ever expanded,
// and the parser's own size limits stay on. On failure `erro` says why.
TDocXml fLerXml(std::string_view texto, std::string &erro);

// A standalone document holding a copy of `no` and the namespace declarations made
// inside it; null when the copy cannot stand alone.
TDocXml fCopiarComoDocumento(const xmlNode *no);

// The document as UTF-8 text, without the XML declaration.
std::string fSerializar(xmlDoc *doc);

std::vector<xmlNode *> fElementosFilhos(const xmlNode *pai);
// First child element with this local name (and namespace, when given).
xmlNode *fFilho(const xmlNode *pai, std::string_view nome, const char *ns = nullptr);
// Text of the first descendant element with this local name (depth first), trimmed.
std::string fTextoDe(const xmlNode *raiz, std::string_view nome);
std::string fTexto(const xmlNode *no);
std::string fNamespace(const xmlNode *no);
std::string fNomeLocal(const xmlNode *no);
std::string fAtributo(const xmlNode *no, const char *nome);

// At most `maximo` bytes of a UTF-8 text, never cutting a character in two.
std::string fCortarUtf8(std::string texto, size_t maximo);

// Text escaped for element content and attribute values.
std::string fEscapar(std::string_view texto);

} // namespace ServicoReinf
