#pragma once

class QWidget;
struct rTransmissao;

// The windows the export workbench and the protocol query open from their buttons.
// The workbench knows them only through these two calls.

// Shows the details of a staged row modally (the row's key and state in
// rDados.Consulta). True when an operation ran there, so the workbench reloads its grid.
bool pVisualizarDetalhesDados(const rTransmissao &rDados, QWidget *pai);

// Opens the export settings window modally ("Configurar").
void pConfigurarExportacao(QWidget *pai);
