#pragma once

#include "reinf/documents/TRetConsulta.h"
#include "reinf/transmission/TServicoComRetorno.h"

// Queries the consolidated totals (R-5011) of a closing by its protocol.
class TConsultar : public TServicoComRetorno<TRetConsulta>
{
public:
    TConsultar(IDonoServicosReinf &AOwner, TServicosReinfIni &servicos);

    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TConsultar"); }

    QString Protocolo;
    // Replaced by every Clear, so the return of the previous query is gone.
    TRetConsulta &RetConsulta() { return Retorno(); }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelope() override;
    [[nodiscard]] bool TratarResposta() override;
    QString MontarMsgLog() override;
};
