#pragma once

#include <libxml/tree.h>

#include <string>

namespace ServicoReinf {

// The tax authority's schemas of one folder, found by the namespace of a document's
// root ("…/schemas/evtTomadorServicos/v1_03_02" → "evtTomadorServicos-v1_03_02.xsd").
// Each schema is compiled once per process, on first use: parsing a schema costs far
// more than validating a document against it.
// A schema text with the known faults of official files mended (an empty minLength).
std::string fCorrigirSchema(std::string texto);

class CatalogoSchemas
{
public:
    explicit CatalogoSchemas(std::string pasta);

    // Validates the element and its subtree against the schema of its namespace.
    // False with the validator's messages in `erro` when it is not valid or when no
    // schema matches the namespace.
    bool fValidar(xmlNode *elemento, std::string &erro) const;

    // True when a schema file exists for this namespace.
    bool fConhece(const std::string &ns) const;

    // Layout version of a namespace ("1_03_02"), empty when it is not one of the
    // tax authority's schema namespaces.
    static std::string fVersaoDoNamespace(const std::string &ns);
    // Schema name of a namespace ("evtTomadorServicos").
    static std::string fNomeDoNamespace(const std::string &ns);

    const std::string &Pasta() const { return FPasta; }

private:
    std::string fArquivo(const std::string &ns) const;
    std::string FPasta;
};

} // namespace ServicoReinf
