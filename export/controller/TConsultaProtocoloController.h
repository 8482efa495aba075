#pragma once

#include "export/controller/TBaseExportacaoController.h"

#include <QByteArray>
#include <QString>

#include <functional>

class IProgresso;
class TCvxReinf;

// The protocol query of the desktop: the consolidated totals of one closing protocol
// of one company, asked with a component set up as the export engine sets up its own
// queries. Nothing is stored: the answer is only given back.
class TConsultaProtocoloController
{
public:
    TConsultaProtocoloController() = default;

    // The answer of the query (the unwrapped result, as the service sent it, in UTF-8);
    // empty when anything failed, after the translated message was shown.
    [[nodiscard]] QByteArray fConsultarProtocolo(const QString &cNumeroProtocolo, int nEmpresa);

    // Called on the component after its set-up and before it queries (the endpoint
    // file, an extra trusted CA, the schema folder).
    void pDefinirAjusteComponente(std::function<void(TCvxReinf &)> ajuste);

    TBaseExportacaoController &Base() { return FBase; }

private:
    TBaseExportacaoController FBase;
};
