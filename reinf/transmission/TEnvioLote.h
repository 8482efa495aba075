#pragma once

#include "reinf/documents/TRetEnvioLote.h"
#include "reinf/transmission/TLoteEventos.h"
#include "reinf/transmission/TServicoComRetorno.h"

// Sends the signed events as one batch to the batch-reception service.
class TEnvioLote : public TServicoComRetorno<TRetEnvioLote>
{
public:
    TEnvioLote(IDonoServicosReinf &AOwner, TServicosReinfIni &servicos);

    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TEnvioLote"); }

    TLoteEventos Lote;
    // Replaced by every Clear, so the return of the previous send is gone.
    TRetEnvioLote &RetEnvioLote() { return Retorno(); }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelope() override;
    [[nodiscard]] bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro() override;
    QString PrefixoArquivo() override { return TDFeWebService::PrefixoArquivo(); }
};
