#pragma once

#include "reinf/transmission/TItemLoteEventos.h"

#include <QString>

#include <memory>
#include <vector>

class IDonoServicosReinf;

// The batch of a send: the signed event documents and the batch document built from them.
class TLoteEventos
{
public:
    explicit TLoteEventos(IDonoServicosReinf &dono);

    // Collects the owner's signed documents, builds the batch document into XML and
    // checks it against the batch schema (ValidarLote).
    void GerarXML();
    // Splits a text holding one or more event documents (each ending in "</Reinf>") into
    // items; true when the batch then holds at least one item.
    [[nodiscard]] bool LoadFromString(const QString &AXMLString);
    // Checks XML against "EnvioLoteEventos-v<version>.xsd" of the schema folder. A missing
    // schema is always an error; an invalid batch raises ECvxReinfException only when
    // ExibirErroSchema is set, otherwise it is sent as it is.
    void ValidarLote();

    TItemLoteEventos &Add();
    TItemLoteEventos &Items(int Index) { return *FItens.at(static_cast<std::size_t>(Index)); }
    int Count() const { return static_cast<int>(FItens.size()); }
    void Clear() { FItens.clear(); }

    QString XML;

private:
    void ColetarEventos();

    IDonoServicosReinf &FDono;
    std::vector<std::unique_ptr<TItemLoteEventos>> FItens;
};
