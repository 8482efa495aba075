#pragma once

// Enveloped XML signatures as the tax authority uses them: the Signature element is the
// last child of the document's root and refers, by "#" and the identifier, to the
// element that carries the `id` attribute (RSA-SHA256, SHA-256 digest, inclusive
// canonicalisation, the certificate in KeyInfo).
#include <libxml/tree.h>

#include <memory>
#include <string>

namespace ServicoReinf {

// Prepares xmlsec and its OpenSSL engine once per process.
void fIniciarXmlsec();

class AssinadorXml
{
public:
    // Key and certificate in PEM files; throws std::runtime_error when they cannot be read.
    AssinadorXml(const std::string &arquivoChave, const std::string &arquivoCertificado);
    ~AssinadorXml();
    AssinadorXml(const AssinadorXml &) = delete;
    AssinadorXml &operator=(const AssinadorXml &) = delete;

    // Signs the first child element of the root, whose `id` attribute names it.
    bool fAssinar(xmlDoc *doc, std::string &erro) const;
    // The same over a text (an event or a return); throws std::runtime_error on failure.
    std::string fAssinarTexto(const std::string &xml) const;

private:
    struct Chave;
    std::unique_ptr<Chave> FChave;
};

class VerificadorAssinatura
{
public:
    // Certificates of signers must chain to the CA of this PEM file.
    explicit VerificadorAssinatura(const std::string &arquivoCa);
    ~VerificadorAssinatura();
    VerificadorAssinatura(const VerificadorAssinatura &) = delete;
    VerificadorAssinatura &operator=(const VerificadorAssinatura &) = delete;

    // True when the root holds exactly one Signature child, whose only
    // reference points at the root's first child element, whose digest and value match,
    // and whose certificate in KeyInfo is valid now and issued under the CA.
    bool fVerificar(xmlDoc *doc, std::string &erro) const;

private:
    struct Gerenciador;
    std::unique_ptr<Gerenciador> FGerenciador;
};

} // namespace ServicoReinf
