#pragma once

#include "export/controller/TBaseExportacaoController.h"

#include <QByteArray>
#include <QString>

#include <functional>

class IProgresso;
class TCvxReinf;

// The protocol query of the desktop: the answer of one protocol of one company, asked
// with a component set up as the export engine sets up its own queries. A batch protocol
// of layout 2.1.2 ("2.202612.31686015") goes to the REST batch query; a closing protocol
// of 1.03 ("1.2.201805.1") to the SOAP query of the consolidated totals. Nothing is
// stored: the answer is only given back.
class TConsultaProtocoloController
{
public:
    TConsultaProtocoloController() = default;

    // The answer of the query (the unwrapped result, as the service sent it, in UTF-8);
    // empty when anything failed, after the translated message was shown. A protocol of
    // neither form is refused with its message before anything is sent.
    [[nodiscard]] QByteArray fConsultarProtocolo(const QString &cNumeroProtocolo, int nEmpresa);

    enum class TFormaProtocolo { Invalido, Soap, Rest };
    [[nodiscard]] static TFormaProtocolo fFormaProtocolo(const QString &protocolo);

    // Called on the component after its set-up and before it queries (the endpoint
    // file, an extra trusted CA, the schema folder).
    void pDefinirAjusteComponente(std::function<void(TCvxReinf &)> ajuste);

    TBaseExportacaoController &Base() { return FBase; }

private:
    TBaseExportacaoController FBase;
};
