#pragma once

#include "data/data_module.h"

#include <QDate>

class IProgresso;

// Adds the ERP data of one event to its staging table. The caller sets the progress
// maximum to the number of events it will add; each call moves the progress one
// step. Events without a pass raise EAdicaoDados("Função não localizada!") and add
// nothing.
class TBaseAddDadosExportacaoDAO : public TCustomDAO
{
public:
    // `hoje`: the day the rows are stamped with (today when null).
    explicit TBaseAddDadosExportacaoDAO(QDate hoje = QDate());

    // The number of rows added.
    [[nodiscard]] int pAddDadoTab(IProgresso &progresso, int nTabela);

    // The event number of the current (or last) call.
    int FTabela = 0;

private:
    QDate m_hoje;
    int m_passos = 0;
};
