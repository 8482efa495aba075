#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QString>

// The small operations that the export controller and every event data source share:
// the values of the event frame taken from a staged row, and the period format.
namespace UtilitariosExportacao {

// The environment of a staged row's Ambie: 1 production, 2 restricted production with
// real data; any other ordinal is no environment.
[[nodiscard]] TtpAmb GetTpAmb(int ambiente);
// Events are always issued by the contributor's own application.
[[nodiscard]] TprocEmi GetProcEmi();
// Version of the issuing application written in every event.
[[nodiscard]] QString GetVerProc();
// The operation of a staged row's Opera: 1 alteration, 2 exclusion, anything else inclusion.
[[nodiscard]] TTipoOperacao GetTipoOperacao(int operacao);
// "201805" -> "2018-05".
[[nodiscard]] QString fCompeFormatada(const QString &competencia);
// Rows of 1000, 1070 and 9000 are not filtered by period.
[[nodiscard]] bool fConsultarPorCompetencia(int tabela);
// Rows of 1000 and 2060 are not filtered by company.
[[nodiscard]] bool fPesquisarDadoComEmpresa(int tabela);
// The period of the work context whose rows the workbench lists ("201806"): its year and
// month when both are set, else the current period.
[[nodiscard]] QString fPeriodoDeTrabalho();

} // namespace UtilitariosExportacao
