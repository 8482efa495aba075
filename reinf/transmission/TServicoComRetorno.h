#pragma once

#include "reinf/transmission/RotinasSoap.h"
#include "reinf/transmission/TReinfWebService.h"

#include <memory>
#include <stdexcept>

// What the batch send and the totals query share: a return reader (TRetEnvioLote,
// TRetConsulta) replaced by every Clear, and the reading of the service's answer into it.
template <class TRetorno>
class TServicoComRetorno : public TReinfWebService
{
public:
    using TReinfWebService::TReinfWebService;

protected:
    // The reader of the current answer.
    TRetorno &Retorno() { return *FRetorno; }
    // A fresh reader, so the return of the previous call is gone.
    void pNovoRetorno() { FRetorno = std::make_unique<TRetorno>(); }

    // Cuts the result element out of the answer into RetWS and reads it. An answer beyond
    // the layout's bounds raises std::runtime_error with the reason. A return read only in
    // part keeps what was read and the reason in Retorno().Erro(): the caller judges the
    // return by its codes, as with a complete one.
    void pLerRetorno(const QString &elementoResultado)
    {
        RetWS = ExtrairConteudoTag(RetornoWS, elementoResultado);
        FRetorno->Leitor.CarregarArquivo(fTextoParaLeitor());
        if (!FRetorno->Leitor.Recusa().isEmpty())
            throw std::runtime_error(FRetorno->Leitor.Recusa().toStdString());
        [[maybe_unused]] const bool lido = FRetorno->LerXml();
    }

private:
    std::unique_ptr<TRetorno> FRetorno = std::make_unique<TRetorno>();
};
