#pragma once

#include "export/fontes/dao/TFonteDadosDAO.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "reinf/documents/TevtFechaEvPer.h"

#include <QString>

// The declarations of a closing, taken from the staging tables of the periodic events
// in the logged user's environment: a kind counts as sent for a period when its latest
// finalized row of that period is an inclusion or an alteration. A staging table the
// database lacks counts as having no rows.
class T2099DAO : public TFonteDadosDAO
{
public:
    // The closing's declarations of the seven kinds of periodic event, and the first
    // period without movement ("yyyy-mm") when none was sent; the acquisitions of
    // rural production keep their default. Raises EFonteDados when a read fails. The
    // apuration code is kept, not used.
    [[nodiscard]] TinfoFech Obter(const QString &empresa, const QString &apuracao, const QString &competencia);

    // The last period (yyyymm) with movement of a staging table after `apos` (all
    // periods when 0): the period of the latest finalized row when it is an inclusion
    // or alteration; after an exclusion, the previous month when a row of it exists,
    // and so on; 0 when there is none.
    [[nodiscard]] int fUltimaCompetenciaComMovimento(int tabela, int apos) const;

private:
    [[nodiscard]] TtpSimNao fEnviado(int tabela) const;
    [[nodiscard]] QString fCompSemMovto() const;
    [[nodiscard]] bool fExiste(int tabela) const;

    QString FEmpre;
    QString FApura;
    QString FCompe;
    TBaseExportacaoDAO FBaseExportacaoDAO;
};
