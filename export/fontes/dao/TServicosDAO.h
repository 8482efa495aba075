#pragma once

#include "export/fontes/dao/TFonteDadosDAO.h"

#include <optional>

// What the readers of services taken and provided share: where the service code of
// an invoice is looked up, and the establishment part of the record.
class TServicosDAO : public TFonteDadosDAO
{
protected:
    // The municipality column under which TabFiServ is searched: the company's
    // (colunaEmpresa) when the fiscal parameter LANC/45 is 1, missing or not a number,
    // else the counterpart's (colunaContraparte). Only these two names can come out. The
    // parameter is read once for the DAO (a DAO lives for one batch).
    [[nodiscard]] QString fColunaMunicipio(const QString &colunaEmpresa, const QString &colunaContraparte) const;
    // Condition on the invoice status column: kept when NULL or not cancelled/denied.
    [[nodiscard]] static QString fCondicaoSituacao(const QString &coluna);
    // Raises ELinhaRecusada when the invoice's service code is not registered for the
    // municipality (no REINF_SERV from the outer join): left out, it would make the
    // totals sent lower than the withholding. The query also gives MUNIC_NOTA.
    static void pExigirServicoCadastrado(const TLinhaConsulta &linha, const QString &colunaNumero,
                                         const QString &colunaSerie, const QString &colunaServico);

private:
    mutable std::optional<bool> FMunicipioDaEmpresa;
};
