#pragma once

#include "erp/TTabGrEmpr.h"
#include "export/staging/rExportacao.h"
#include "reinf/documents/TIdeEvento2.h"
#include "reinf/documents/TideContri.h"

#include <map>
#include <memory>

// The companies the rows of one batch name, each read once for the batch (its rows are
// filled from one company, mostly, and reading it costs more than filling an event).
class TEmpresasDoLote
{
public:
    // As TPreenchimentoComum::fEmpresa, read on the first row that names it.
    [[nodiscard]] const TTabGrEmpr &fEmpresa(int empresa);

private:
    std::map<int, std::unique_ptr<TTabGrEmpr>> FLidas;
};

// What every event data source fills the same way: the company of a staged row, the
// event's identification and the contributor.
class TPreenchimentoComum
{
public:
    // The company record of the row's company for the work period; every field empty
    // when the database lacks the company or the user may not see it, so the event is
    // refused by the schema check instead of going out under another contributor.
    [[nodiscard]] static std::unique_ptr<TTabGrEmpr> fEmpresa(int empresa);
    // Environment of the row, emission process and application version.
    static void pIdeEvento(TIdeEvento &ide, const rExportacao &linha);
    // The same, original event, for the period "yyyymm".
    static void pIdeEventoPeriodico(TIdeEvento2 &ide, const rExportacao &linha, const QString &competencia);
    // The company's CNPJ, or its CPF when the CNPJ is blank.
    static void pIdeContri(TideContri &ide, const TTabGrEmpr &empresa);
    // Always the company's CNPJ.
    static void pIdeContriCNPJ(TideContri &ide, const TTabGrEmpr &empresa);
};
