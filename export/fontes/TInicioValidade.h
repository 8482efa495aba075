#pragma once

#include "data/data_module.h"
#include "export/staging/rExportacao.h"

#include <QString>

// The start of validity ("yyyy-mm") of a table event: that of the same record as last
// accepted in the eSocial bookkeeping of the ERP (TabFp + event number), else the
// default start of the installation. Only 1070 is asked for by the export.
class TInicioValidade : public TCustomDAO
{
public:
    TInicioValidade(const rExportacao &dados, int tabela);
    // A database error (also a missing eSocial table) raises std::runtime_error.
    [[nodiscard]] QString fRetornarInicioValidade() const;
    // The element of the eSocial event of the number; empty when none is searched.
    [[nodiscard]] static QString fElementoEvento(int tabela);
    // In a stored eSocial batch, the iniValid of the event whose Id is `evento`.
    [[nodiscard]] static QString fIniValidDoXml(const QString &xml, const QString &evento, int tabela);

private:
    rExportacao FDados;
    int FTabela = 0;
};
